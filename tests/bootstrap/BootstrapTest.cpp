/*
 * Checks the bootstrap comparison of treatment means from its arithmetic up to the printed report.
 * The observed analysis and the quantile rule are held against hand-worked or directly sorted
 * values, and the pairwise, control and clustering procedures against properties that follow from
 * the data, such as equal means forming one group. These tests build their data in memory and pass
 * the seed as an argument. The later ones go through a table on disk, seed the process-wide
 * generator just before a run and read the report text. Messages to the user collect in the log of
 * ScriptedInteraction, so an empty log means that the run raised no complaint.
 */
#include "bootstrap/BootstrapProcedures.h"
#include "bootstrap/BootstrapRun.h"
#include "bootstrap/Resampling.h"
#include "core/Random.h"
#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"
#include "data/DataTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <random>

namespace kolpex {
namespace {

// Lays the groups end to end in one array. offset has one entry more than there are groups, and
// group i occupies values[offset[i]] up to but not including values[offset[i + 1]]: sizes 3, 4 and
// 2 give offsets 0, 3, 7, 9.
OneWayData groups(const std::vector<std::vector<Extended>>& values) {
    OneWayData d;
    d.offset.push_back(0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        d.names.push_back("T" + std::to_string(i + 1));
        d.size.push_back(static_cast<std::int32_t>(values[i].size()));
        d.offset.push_back(d.offset.back() + d.size.back());
        d.values.insert(d.values.end(), values[i].begin(), values[i].end());
    }
    return d;
}

// Sets the thread count alone; the remaining fields, the cancel flag among them, keep their
// defaults.
RunControl threads(unsigned n) {
    RunControl c;
    c.threads = n;
    return c;
}

// Hand computation: groups {1,2,3}, {4,5,6,7}, {10,12}. SSE = 2 + 5 + 2 = 9 on 6 df; SST =
// 384 - 50^2/9 = 956/9; SStr = 875/9 on 2 df; F = (875/18)/1.5 = 875/27; n_h = 3/(1/3+1/4+1/2) = 36/13.
// For 2 numerator df the F tail is closed-form: (1 + 2F/df2)^(-df2/2) = (956/81)^-3.
TEST(BootstrapObservedAnalysis, MatchesHandComputedOneWayAnalysis) {
    const auto data = groups({{1, 2, 3}, {4, 5, 6, 7}, {10, 12}});
    const ObservedAnalysis a = observedAnalysis(data);
    const Extended tol = 1e-15L; // absolute, the values are below 1e3
    EXPECT_NEAR(a.means[0], 2, tol);
    EXPECT_NEAR(a.means[1], 5.5L, tol);
    EXPECT_NEAR(a.means[2], 11, tol);
    // Squared deviations from 5.5 are 2.25 + 0.25 + 0.25 + 2.25 = 5, divided by 4 - 1.
    EXPECT_NEAR(a.variances[1], 5.0L / 3, tol);
    EXPECT_NEAR(a.fit.grandMean, 50.0L / 9, tol);
    EXPECT_NEAR(a.fit.sse, 9, 1e-14L);
    EXPECT_NEAR(a.fit.sst, 956.0L / 9, 1e-14L);
    EXPECT_NEAR(a.fit.sstr, 875.0L / 9, 1e-14L);
    EXPECT_EQ(a.fit.dfTreatments, 2);
    EXPECT_EQ(a.fit.dfError, 6);
    EXPECT_NEAR(a.fit.mse, 1.5L, tol);
    EXPECT_NEAR(a.fit.f, 875.0L / 27, 1e-13L);
    EXPECT_NEAR(a.fit.harmonicSize, 36.0L / 13, tol);
    // The error mean square divided by the harmonic size, 1.5 / (36/13), about 0.542. Its square
    // root is the standard error that later tests multiply by a quantile to get a critical
    // difference.
    EXPECT_NEAR(a.fit.meanVariance, 1.5L * 13 / 36, tol);
    // With F = 875/27 and 6 error df the base is 1 + 875/81 = 956/81, so p is about 6.1e-4. An
    // absolute tolerance like those above would ask far more digits of so small a tail.
    const Extended p = std::pow(956.0L / 81, -3.0L);
    EXPECT_NEAR(parametricProbability(a.fit), p, 1e-3L * p); // relative 1e-3: FCdf keeps 1 % of a tail
}

// Positions counted by hand from the rule (1 - d) x(h) + d x(h+1), x(0) = 0.
TEST(BootstrapQuantileRule, PositionsAndInterpolation) {
    // Position is B(1 - alpha), h its whole part and d its fraction. In the last row 4 * 0.0001 =
    // 0.0004 gives h = 0, so the result is 0.9996 * 0 + 0.0004 * 2. The ten-value rows are
    // unsorted on purpose, since the function must find the order itself.
    struct Case {
        std::vector<Extended> values;
        Extended alpha, expected;
    } cases[] = {
        {{5, 1, 4, 2, 3, 6, 8, 7, 10, 9}, 0.2L, 8},     // B(1-a) = 8 exactly: the 8th smallest
        {{5, 1, 4, 2, 3, 6, 8, 7, 10, 9}, 0.25L, 7.5L}, // 7.5: halfway between 7 and 8
        {{3}, 0.5L, 1.5L},                              // 0.5: halfway between x(0) = 0 and 3
        {{2, 4, 6, 8}, 0.9999L, 0.0004L * 2},           // 0.0004: near x(0)
    };
    for (auto& c : cases)
        EXPECT_NEAR(bootstrapQuantile(c.values, c.alpha), c.expected, 1e-15L) << c.alpha;
}

// The quantile picks its two order statistics without sorting every draw; it must give exactly what
// the rule gives on the sorted draws, ties and the ends included.
TEST(BootstrapQuantileRule, SelectionAgreesWithTheSortedDraws) {
    std::mt19937_64 source(5);
    for (const std::size_t b : {1u, 2u, 3u, 7u, 20u, 101u, 1000u})
        for (const Extended alpha : {0.0001L, 0.01L, 0.05L, 0.1L, 0.5L, 0.9L, 0.9999L}) {
            std::vector<Extended> draws(b);
            for (auto& x : draws) // few distinct values, so ties are everywhere
                x = static_cast<Extended>(source() % 7) / 3;
            std::vector<Extended> sorted = draws;
            std::sort(sorted.begin(), sorted.end());
            // For B = 7 and alpha = 0.1 the position is 6.3, so h = 6, d = 0.3 and the expected
            // value is 0.7 x(6) + 0.3 x(7).
            const Extended position = static_cast<Extended>(b) * (1 - alpha);
            const auto h = static_cast<std::size_t>(std::floor(position));
            const Extended d = position - std::floor(position);
            // Ranks count from 1, with rank 0 standing for the rule's zero. Since alpha is above 0
            // here, h stays below b and h + 1 is a valid rank; the cap is just a guard.
            auto at = [&](std::size_t k) { return k == 0 ? Extended(0) : sorted[std::min(k, b) - 1]; };
            const Extended expected = d == 0 ? at(h) : (1 - d) * at(h) + d * at(h + 1);
            // Exact equality is intended: selection may change how the order statistics are found,
            // not their values. A change in the order of the arithmetic on either side can break
            // this in the last bit.
            EXPECT_EQ(bootstrapQuantile(draws, alpha), expected) << "B " << b << " alpha " << alpha;
        }
}

// All four means are 2, while the values within the groups vary, so the error variance is not zero
// and the statistics are defined.
TEST(BootstrapProperties, EqualSampleMeansGiveOneGroupAndProbabilityOne) {
    const auto data = groups({{1, 2, 3}, {3, 2, 1}, {2, 1, 3}, {1.5, 2.5, 2}});
    const auto pair = pairwiseComparisons(data, 300, 0.05L, 11, threads(2));
    ASSERT_TRUE(pair);
    // qMax is in units of the standard error, so the product is a difference on the scale of the
    // means.
    EXPECT_EQ(tukeyGroups(pair->sortedMeans, std::sqrt(pair->anova.fit.meanVariance) * pair->qMax).size(),
              1u);
    // Indexed by the number of means spanned, 2 to 4; entries 0 and 1 are fillers.
    std::vector<Extended> dms(5);
    for (int r = 2; r <= 4; ++r)
        dms[r] = std::sqrt(pair->anova.fit.meanVariance) * pair->qSpan[r];
    EXPECT_EQ(snkGroups(pair->sortedMeans, dms).size(), 1u);
    // Pairs are read from the lower triangle, with j below i.
    for (int i = 1; i < 4; ++i)
        for (int j = 0; j < i; ++j) {
            EXPECT_NEAR(pair->adjusted[i][j], 1, 1e-15L); // d = 0: every resample reaches it
            EXPECT_NEAR(pair->corrected[i][j], 1, 1e-15L);
        }
    const auto sk = bootstrapClustering(data, 300, 0.05L, 11, threads(2));
    ASSERT_TRUE(sk);
    for (const auto& p : sk->partitions) {
        EXPECT_EQ(p.rangeL0, 0);
        EXPECT_EQ(p.probability, 1);
    }
    for (const int g : sk->group)
        EXPECT_EQ(g, 1);
}

TEST(BootstrapProperties, TwoTreatmentsHaveOnePairWithEqualProbabilities) {
    const auto data = groups({{4.1, 5.3, 4.8, 5.0}, {5.9, 6.4, 5.2}});
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        const auto r = pairwiseComparisons(data, 500, 0.05L, seed, threads(1));
        ASSERT_TRUE(r);
        // With a single pair there is no multiplicity to allow for, so both probabilities must be
        // identical, not merely close.
        EXPECT_EQ(r->corrected[1][0], r->adjusted[1][0]) << seed;
        const auto sk = bootstrapClustering(data, 500, 0.05L, seed, threads(1));
        // Two ordered means can be split in one way: position 1 against position 2, counted from 1
        // with both ends included.
        ASSERT_EQ(sk->partitions.size(), 1u);
        const Partition& p = sk->partitions[0];
        EXPECT_EQ(std::vector<int>({p.lowFirst, p.lowLast, p.highFirst, p.highLast}),
                  std::vector<int>({1, 1, 2, 2}));
        // The means are 17.5/3 = 5.8333 and 19.2/4 = 4.8, so the observed range is 1.0333.
        EXPECT_NEAR(p.rangeL0, 5.833333333333333L - 4.8L, 1e-15L);
    }
}

// Means about 100 apart against a spread of a few tenths within groups: no resample should reach
// the observed differences, hence probabilities of exactly 0.
TEST(BootstrapProperties, WidelySeparatedMeansAreSeparatedByEveryProcedure) {
    const auto data =
        groups({{0.1, -0.2, 0.3, 0.0}, {100.2, 99.9, 100.1, 99.7}, {200.0, 200.3, 199.8, 200.1}});
    for (const std::uint64_t seed : {7u, 8u, 9u}) {
        const auto r = pairwiseComparisons(data, 400, 0.05L, seed, threads(2));
        const Extended se = std::sqrt(r->anova.fit.meanVariance);
        EXPECT_EQ(tukeyGroups(r->sortedMeans, se * r->qMax).size(), 3u);
        std::vector<Extended> dms(4);
        for (int s = 2; s <= 3; ++s)
            dms[s] = se * r->qSpan[s];
        EXPECT_EQ(snkGroups(r->sortedMeans, dms).size(), 3u);
        for (int i = 1; i < 3; ++i)
            for (int j = 0; j < i; ++j)
                EXPECT_EQ(r->adjusted[i][j], 0);
        // The second argument is the control's index, counted from 0, so treatments 1 and 2 are
        // the ones compared.
        const auto c = controlComparisons(data, 0, 400, 0.05L, seed, threads(2));
        EXPECT_EQ(c->adjusted[1], 0);
        EXPECT_EQ(c->adjusted[2], 0);
        const auto sk = bootstrapClustering(data, 400, 0.05L, seed, threads(2));
        // The treatments are already in increasing order of their means, so the group numbers run
        // 1, 2, 3.
        EXPECT_EQ(sk->group, std::vector<int>({1, 2, 3}));
    }
}

// The means are 6, 2, 10 and 4. Against control 2 the differences are -4, -8, 0 and -6, which
// gives the signs of the first case.
TEST(BootstrapProperties, ControlDifferencesCarryTheirSigns) {
    const auto data = groups({{5, 6, 7}, {1, 2, 3}, {9, 10, 11}, {3, 4, 5}});
    struct Case {
        int control;
        std::vector<int> sign; // of m_i - m_c, by treatment (control 0)
    } cases[] = {{2, {-1, -1, 0, -1}}, {1, {1, 0, 1, 1}}, {0, {0, -1, 1, -1}}};
    for (const auto& c : cases) {
        const auto r = controlComparisons(data, c.control, 50, 0.05L, 3, threads(1));
        for (int i = 0; i < 4; ++i) {
            // The next line turns the difference into -1, 0 or 1 by subtracting the two
            // comparisons.
            const Extended d = r->anova.means[i] - r->anova.means[c.control];
            EXPECT_EQ((d > 0) - (d < 0), c.sign[i]) << c.control << " " << i;
        }
        // The control is not compared with itself; its entry stays 0 and must not be read as a
        // significant result.
        EXPECT_EQ(r->adjusted[c.control], 0);
    }
}

// Under equal population means the smallest adjusted probability of a repetition is (nearly)
// uniform, so P(min adjusted <= u) is about u; at u = alpha this is the family-wise error rate of
// the Tukey-like procedure. 300 repetitions of 4 normal treatments of 5 values, B = 300; the bound
// is 4 binomial standard errors sqrt(u(1-u)/300) plus 0.02 for the bootstrap's own discreteness.
TEST(BootstrapProperties, NullFamilywiseErrorAndUniformAdjustedProbabilities) {
    const int repetitions = 300;
    const Extended levels[] = {0.05L, 0.2L, 0.5L};
    int below[3] = {0, 0, 0};
    // The fixed seed repeats the raw numbers, but the standard leaves the algorithm of
    // normal_distribution open, so the samples may differ between standard libraries. The bound
    // has to hold for them all.
    std::mt19937_64 source(20240611);
    std::normal_distribution<double> normal(10.0, 2.0);
    for (int rep = 0; rep < repetitions; ++rep) {
        std::vector<std::vector<Extended>> v(4);
        for (auto& g : v)
            for (int j = 0; j < 5; ++j)
                g.push_back(normal(source));
        // The bootstrap seed changes with the repetition, so that the repetitions do not share one
        // set of resampling draws.
        const auto r =
            pairwiseComparisons(groups(v), 300, 0.05L, 1000 + static_cast<std::uint64_t>(rep), threads(2));
        Extended smallest = 1;
        for (int i = 1; i < 4; ++i)
            for (int j = 0; j < i; ++j)
                smallest = std::min(smallest, r->adjusted[i][j]);
        // The counts are cumulative: a smallest probability of 0.04 is counted at all three
        // levels, one of 0.3 at the last alone.
        for (int k = 0; k < 3; ++k)
            below[k] += smallest <= levels[k];
    }
    for (int k = 0; k < 3; ++k) {
        const double u = static_cast<double>(levels[k]);
        const double rate = static_cast<double>(below[k]) / repetitions;
        // For u = 0.05 this is about 0.050 + 0.02 = 0.070, so a rate up to 0.120 passes; for u =
        // 0.5 it is about 0.135.
        const double bound = 4 * std::sqrt(u * (1 - u) / repetitions) + 0.02;
        EXPECT_NEAR(rate, u, bound) << "u = " << u;
    }
}

// Gives each test its own folder, named after the test, with a fresh table of 14 rows: three
// values for treatments 1 to 4 and two for treatment 5, so the design is unbalanced.
class BootstrapRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kolpex-boot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        table = DataTable::create((dir / "dados.db").string(),
                                  {{"TRAT", ColumnType::Numeric}, {"PROD", ColumnType::Numeric}});
        const double rows[][2] = {{1, 10.2}, {2, 12.5}, {3, 9.8},  {1, 11.0}, {2, 13.1},
                                  {3, 10.4}, {1, 10.7}, {2, 12.9}, {3, 9.1},  {4, 15.2},
                                  {4, 14.8}, {4, 15.9}, {5, 10.0}, {5, 11.4}};
        for (const auto& r : rows)
            table->appendRow({Cell(r[0]), Cell(r[1])});
    }
    void TearDown() override {
        // The table goes before its folder, since Windows refuses to delete a file that is still
        // open.
        table.reset();
        std::filesystem::remove_all(dir);
    }

    // Takes the request by value, so the path and columns filled in here do not reach the caller's
    // copy. The outcome is dropped; callers judge by the returned text and by ui's log.
    std::string run(BootstrapRequest request, unsigned threadCount, std::uint64_t seed,
                    ScriptedInteraction& ui) {
        request.dataPath = "dados.db";
        request.classColumn = 0;
        request.responseColumn = 1;
        // Seeding belongs immediately before the run: without it a second run would continue from
        // the state the first one left, and equal seeds would not give equal reports.
        processRandom().seed(seed);
        ReportDocument report;
        runBootstrapComparisons(table.get(), request, report, ui, threads(threadCount));
        return report.text();
    }

    std::filesystem::path dir;
    std::unique_ptr<DataTable> table;
};

TEST_F(BootstrapRunTest, SameSeedGivesTheSameReportWhateverTheThreads) {
    for (const auto procedure : {BootstrapProcedure::Tukey, BootstrapProcedure::Snk,
                                 BootstrapProcedure::Control, BootstrapProcedure::Clustering}) {
        BootstrapRequest request;
        request.procedure = procedure;
        request.resamples = "1000"; // not a whole number of blocks
        // Names the reference treatment for the Control procedure; the request is otherwise the
        // same for all four.
        request.control = "2";
        ScriptedInteraction ui;
        const std::string one = run(request, 1, 42, ui);
        EXPECT_EQ(run(request, 2, 42, ui), one);
        EXPECT_EQ(run(request, 8, 42, ui), one);
        EXPECT_NE(run(request, 1, 43, ui), one); // the seed does reach the resamples
        EXPECT_TRUE(ui.log().empty());
    }
}

TEST_F(BootstrapRunTest, RefusalsGiveMessagesAndNoInfinities) {
    ScriptedInteraction ui;
    BootstrapRequest request;
    request.resamples = "0";
    const std::string text = run(request, 1, 1, ui);
    ASSERT_EQ(ui.log().size(), 1u);
    EXPECT_NE(ui.log()[0].find(kBootstrapResamplesBelowOne), std::string::npos);
    // The search finds these letters anywhere, so a report word containing them would fail the
    // test as well.
    EXPECT_EQ(text.find("inf"), std::string::npos);

    // A response with no variation inside any treatment: the error mean square is zero.
    auto flat =
        DataTable::create((dir / "plano.db").string(), {{"T", ColumnType::Text}, {"Y", ColumnType::Numeric}});
    for (const auto& [t, y] :
         std::vector<std::pair<std::string, double>>{{"a", 1}, {"a", 1}, {"b", 2}, {"b", 2}})
        flat->appendRow({Cell(t), Cell(y)});
    // A new log, so that the count of one message below belongs to this run alone.
    ScriptedInteraction ui2;
    ReportDocument report;
    // A valid count again, otherwise the run would be refused for its resamples before the
    // variance mattered.
    request.resamples = "100";
    request.classColumn = 0;
    request.responseColumn = 1;
    EXPECT_EQ(runBootstrapComparisons(flat.get(), request, report, ui2, threads(1)),
              BootstrapOutcome::Refused);
    ASSERT_EQ(ui2.log().size(), 1u);
    EXPECT_NE(ui2.log()[0].find(kBootstrapNoErrorVariance), std::string::npos);
    EXPECT_EQ(report.text().find("inf"), std::string::npos);
}

// The flag is raised before the run starts. The earlier text must survive unaltered, so nothing
// may be appended until the run can no longer be cancelled.
TEST_F(BootstrapRunTest, CancelledRunLeavesTheReportAsItWas) {
    for (const auto procedure :
         {BootstrapProcedure::Tukey, BootstrapProcedure::Control, BootstrapProcedure::Clustering}) {
        BootstrapRequest request;
        request.procedure = procedure;
        request.classColumn = 0;
        request.responseColumn = 1;
        // RunControl keeps a pointer to this flag, which must therefore outlive the run.
        std::atomic<bool> cancel{true};
        RunControl control;
        control.cancel = &cancel;
        ReportDocument report;
        report.append("anterior");
        ScriptedInteraction ui;
        EXPECT_EQ(runBootstrapComparisons(table.get(), request, report, ui, control),
                  BootstrapOutcome::Cancelled);
        EXPECT_EQ(report.text(), "anterior");
    }
}

// One added row lacks its treatment and the other its response. Both are left out, so the original
// 14 rows remain and the total has 13 df.
TEST_F(BootstrapRunTest, MissingValuesAreLeftOutAndCounted) {
    table->appendRow({Cell(Null{}), Cell(3.0)});
    table->appendRow({Cell(2.0), Cell(Null{})});
    ScriptedInteraction ui;
    BootstrapRequest request;
    request.procedure = BootstrapProcedure::Tukey;
    request.resamples = "200";
    const std::string text = run(request, 2, 5, ui);
    EXPECT_TRUE(ui.log().empty());
    EXPECT_NE(text.find("Linhas omitidas por valor ausente: 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("Total             " + std::string("     13")), std::string::npos); // N - 1 = 13
}

// A control is matched by its numeric value, not its spelling. One that matches nothing does not
// stop the run: treatment 1 takes its place and the report says so.
TEST_F(BootstrapRunTest, ControlNamesAndUnmatchedControl) {
    ScriptedInteraction ui;
    BootstrapRequest request;
    request.resamples = "100";
    request.control = "2.0"; // typed with other decimals than the level names: still treatment 2
    std::string text = run(request, 1, 5, ui);
    EXPECT_NE(text.find("         2         2.000000: "
                        " Testemunha - Controle\r\n"),
              std::string::npos);
    request.control = "9";
    text = run(request, 1, 5, ui);
    EXPECT_NE(
        text.find(
            "O controle \"9\" não corresponde a nenhum tratamento; usado o tratamento 1 (        1.000000)."),
        std::string::npos);
    EXPECT_NE(text.find("         1         1.000000: "
                        " Testemunha - Controle\r\n"),
              std::string::npos);
}

} // namespace
} // namespace kolpex
