#include "anova/SumsOfSquares.h"
#include "anova/FTest.h"

#include "AnovaTestSupport.h"
#include "IsolatedFolder.h"
#include "MemoryTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>

using namespace kolpex;
using namespace kolpex::test;

namespace {

using LineSums = kolpex::test::InOwnFolder;

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

// Relative comparison for sums of squares: `ulps` units of the extended format's last place.
void expectClose(Extended actual, Extended expected, const std::string& what, Extended rel = 1e-15L) {
    const Extended tol = rel * std::max<Extended>(std::fabs(expected), 1e-30L);
    EXPECT_LE(std::fabs(actual - expected), tol)
        << what << ": " << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
}

TEST_F(LineSums, OneFactorWorkedCase) {
    // A = 1, 1, 2, 2, 3, 3 with responses 1, 2 | 3, 4 | 5, 6:
    // SS_A = (3² + 7² + 11²)/2 - 21²/6 = 89.5 - 73.5 = 16; total = 91 - 73.5 = 17.5.
    const auto table = numericTable({"A", "Y"}, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 6}});
    const AnovaRun run = runModel(table, {"A"}, {{"Y", {}}});
    ASSERT_EQ(run.outcome, AnavaOutcome::Ran);
    const LineResult& a = resultOf(run.state, "A");
    const LineResult& e = resultOf(run.state, "Fim");
    EXPECT_EQ(a.df, 2);
    EXPECT_EQ(a.ss, 16.0L);
    EXPECT_EQ(a.ms, 8.0L);
    EXPECT_EQ(e.df, 3);
    EXPECT_EQ(e.ss, 1.5L);
    EXPECT_EQ(e.ms, 0.5L);
    EXPECT_EQ(a.f, 16.0L);
    EXPECT_EQ(run.state.totals.ss, 17.5L);
    EXPECT_EQ(run.state.totals.df, 5);
    EXPECT_EQ(run.state.totals.mean, 3.5L);
    // P(F(2, 3) > 16) = (1 + 2·16/3)^(-3/2) = (35/3)^(-1.5) = 0.0250946 exactly. The table's
    // probability is 1 - FCdf, the incomplete beta series stopped at 5e-6 with Stirling's series
    // unshifted at 1.5; a separate transcription of that algorithm in Python gives 0.0250654853.
    // Both print 0.0251.
    EXPECT_NEAR(static_cast<double>(a.pr), std::pow(35.0 / 3.0, -1.5), 5e-5);
    EXPECT_NEAR(static_cast<double>(a.pr), 0.0250654853, 1e-9);
    // CV = 100·sqrt(0.5)/3.5
    ASSERT_EQ(run.state.totals.cv.size(), 1u);
    expectClose(run.state.totals.cv[0], 100 * std::sqrt(0.5L) / 3.5L, "CV");
}

TEST_F(LineSums, SaturatedTwoByTwoHasNoErrorDegreesOfFreedom) {
    const auto table = numericTable({"A", "B", "Y"}, {{1, 1, 0.1}, {1, 2, 0.2}, {2, 1, 0.3}, {2, 2, 0.7}});
    const AnovaRun run = runModel(table, {"A", "B", "A*B"}, {{"Y", {}}});
    const LineResult& e = resultOf(run.state, "Fim");
    EXPECT_EQ(e.df, 0);
    EXPECT_EQ(e.ms, 0.0L);
    EXPECT_EQ(e.ss, 0.0L) << "a residual that is zero up to rounding is zero";
    for (const char* line : {"A", "B", "A*B"}) {
        EXPECT_EQ(resultOf(run.state, line).f, 999999999.0L) << line;
        EXPECT_EQ(resultOf(run.state, line).pr, 1e-6L) << line;
        EXPECT_EQ(resultOf(run.state, line).df, 1) << line;
    }
}

// A = 1,1,1,1,2,2,2,2; B = 1,1,2,2,1,1,2,2; Y = 1,2,3,4,5,6,7,9. Cell totals 3, 7, 11, 16; G = 37.
const std::vector<std::vector<double>> kEightRecords = {{1, 1, 1}, {1, 1, 2}, {1, 2, 3}, {1, 2, 4},
                                                        {2, 1, 5}, {2, 1, 6}, {2, 2, 7}, {2, 2, 9}};

TEST_F(LineSums, InteractionByInclusionExclusion) {
    // SSc(AB) = 435/2 - 37²/8 = 46.375; SS_A = 36.125; SS_B = 10.125; A*B = 0.125 with df 1.
    const auto table = numericTable({"A", "B", "Y"}, kEightRecords);
    const AnovaRun run = runModel(table, {"A", "B", "A*B"}, {{"Y", {}}});
    EXPECT_EQ(resultOf(run.state, "A").ss, 36.125L);
    EXPECT_EQ(resultOf(run.state, "B").ss, 10.125L);
    EXPECT_EQ(resultOf(run.state, "A*B").ss, 0.125L);
    EXPECT_EQ(resultOf(run.state, "A*B").df, 1);
    // Residual: within cells (1-1.5)²·2 + (3-3.5)²·2 + (5-5.5)²·2 + (7-8)²·2 = 0.5·3 + 2 = 3.5.
    EXPECT_EQ(resultOf(run.state, "Fim").ss, 3.5L);
    EXPECT_EQ(resultOf(run.state, "Fim").df, 4);
}

TEST_F(LineSums, NestedByBlocks) {
    // A(B): block B = 1: (3² + 11²)/2 - 14²/4 = 16; block B = 2: (7² + 16²)/2 - 23²/4 = 20.25.
    const auto table = numericTable({"A", "B", "Y"}, kEightRecords);
    const AnovaRun run = runModel(table, {"B", "A(B)"}, {{"Y", {}}});
    EXPECT_EQ(resultOf(run.state, "A(B)").ss, 36.25L);
    EXPECT_EQ(resultOf(run.state, "A(B)").df, 2);
    // It equals A + A*B of the crossed model, as it must for a balanced design.
    EXPECT_EQ(resultOf(run.state, "Fim").ss, 3.5L);
}

TEST_F(LineSums, SubsetsInLexicographicOrder) {
    std::vector<std::vector<int>> seen;
    const auto record = [&](const std::vector<int>& p) { seen.push_back(p); };
    for (int u = 2; u >= 1; --u)
        forEachCombination(3, u, record);
    // For A*B*C: AB, AC, BC, then A, B, C.
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 1}, {0, 2}, {1, 2}, {0}, {1}, {2}}));
    seen.clear();
    forEachCombination(4, 3, record);
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}));
}

TEST_F(LineSums, EachLineIsTestedAgainstTheFirstErrorLineAtOrAfterIt) {
    // A split-plot with 2 blocks, A in plots, B in sub-plots.
    std::vector<std::vector<double>> rows;
    const double y[2][2][2] = {{{10, 12}, {15, 18}}, {{11, 14}, {13, 19}}};
    for (int bl = 0; bl < 2; ++bl)
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                rows.push_back({double(bl + 1), double(a + 1), double(b + 1), y[bl][a][b]});
    const auto table = numericTable({"BLOCO", "A", "B", "Y"}, rows);
    const AnovaRun run = runModel(table, {"BLOCO", "A", "erro=BLOCO*A", "B", "A*B"}, {{"Y", {}}});
    const AnalysisState& s = run.state;
    EXPECT_EQ(errorLineOf(s, 0), 2); // BLOCO
    EXPECT_EQ(errorLineOf(s, 1), 2); // A
    EXPECT_EQ(errorLineOf(s, 3), 5); // B against the residual
    EXPECT_EQ(errorLineOf(s, 4), 5); // A*B
    const Extended msPlots = resultOf(s, "erro=BLOCO*A").ms;
    const Extended msResidual = resultOf(s, "Fim").ms;
    ASSERT_GT(msPlots, 0);
    ASSERT_GT(msResidual, 0);
    expectClose(resultOf(s, "A").f, resultOf(s, "A").ms / msPlots, "F of A");
    expectClose(resultOf(s, "BLOCO").f, resultOf(s, "BLOCO").ms / msPlots, "F of BLOCO");
    expectClose(resultOf(s, "B").f, resultOf(s, "B").ms / msResidual, "F of B");
    EXPECT_EQ(s.totals.cv.size(), 2u);
}

// ---- An independent computation: cell means by maps over the raw values ----

using Row = std::vector<double>;

// Σ n_c (mean_c - mean)² over the cells of the given columns, straightforwardly.
long double naiveCellSS(const std::vector<Row>& rows, const std::vector<int>& cols, int y) {
    std::map<std::vector<double>, std::pair<long double, long double>> cells;
    long double total = 0;
    for (const auto& r : rows) {
        std::vector<double> key;
        for (const int c : cols)
            key.push_back(r[static_cast<std::size_t>(c)] == 0 ? 0.0 : r[static_cast<std::size_t>(c)]);
        auto& cell = cells[key];
        cell.first += 1;
        cell.second += r[static_cast<std::size_t>(y)];
        total += r[static_cast<std::size_t>(y)];
    }
    const long double mean = total / rows.size();
    long double ss = 0;
    for (const auto& [key, cell] : cells) {
        const long double d = cell.second / cell.first - mean;
        ss += cell.first * d * d;
    }
    return ss;
}

long double naiveInteraction(const std::vector<Row>& rows, const std::vector<int>& cols, int y) {
    const int k = static_cast<int>(cols.size());
    long double ss = 0;
    for (unsigned mask = 1; mask < (1u << k); ++mask) {
        std::vector<int> sub;
        for (int i = 0; i < k; ++i)
            if (mask & (1u << i))
                sub.push_back(cols[static_cast<std::size_t>(i)]);
        const int sign = ((k - static_cast<int>(sub.size())) % 2 == 0) ? 1 : -1;
        ss += sign * naiveCellSS(rows, sub, y);
    }
    return ss;
}

TEST_F(LineSums, UnbalancedDataAgreeWithAStraightforwardComputation) {
    // Columns: 0 BLOCO (4 levels), 1 A (3, with -0 and +0 alike), 2 B (5), 3 C (many levels), 4 Y.
    std::mt19937_64 gen(20240613);
    std::uniform_int_distribution<int> bl(1, 4), a(-1, 1), b(1, 5), c(1, 3000);
    std::normal_distribution<double> noise(50, 7);
    std::vector<Row> rows;
    for (int i = 0; i < 2000; ++i) {
        const int av = a(gen);
        rows.push_back({double(bl(gen)), av == 0 && i % 2 ? -0.0 : double(av), double(b(gen)), double(c(gen)),
                        noise(gen)});
    }
    const auto table = numericTable({"BLOCO", "A", "B", "C", "Y"}, rows);
    const AnovaRun run =
        runModel(table, {"BLOCO", "A", "B", "A*B", "BLOCO*A*B", "C*B", "A(B)", "A*B(BLOCO)"}, {{"Y", {}}});
    const AnalysisState& s = run.state;
    expectClose(resultOf(s, "BLOCO").ss, naiveCellSS(rows, {0}, 4), "BLOCO");
    expectClose(resultOf(s, "A").ss, naiveCellSS(rows, {1}, 4), "A");
    EXPECT_EQ(resultOf(s, "A").df, 2) << "-0 and +0 are one level";
    expectClose(resultOf(s, "A*B").ss, naiveInteraction(rows, {1, 2}, 4), "A*B", 1e-13L);
    expectClose(resultOf(s, "BLOCO*A*B").ss, naiveInteraction(rows, {0, 1, 2}, 4), "BLOCO*A*B", 1e-12L);
    // C has up to 3000 levels: 15000 combinations with B, counted through the index sort.
    expectClose(resultOf(s, "C*B").ss, naiveInteraction(rows, {3, 2}, 4), "C*B", 1e-13L);
    // A(B) = SSc(B, A) - SSc(B); A*B(BLOCO) by inclusion and exclusion within blocks.
    expectClose(resultOf(s, "A(B)").ss, naiveCellSS(rows, {2, 1}, 4) - naiveCellSS(rows, {2}, 4), "A(B)",
                1e-13L);
    const long double w_ab = naiveCellSS(rows, {0, 1, 2}, 4) - naiveCellSS(rows, {0}, 4);
    const long double w_a = naiveCellSS(rows, {0, 1}, 4) - naiveCellSS(rows, {0}, 4);
    const long double w_b = naiveCellSS(rows, {0, 2}, 4) - naiveCellSS(rows, {0}, 4);
    expectClose(resultOf(s, "A*B(BLOCO)").ss, w_ab - w_a - w_b, "A*B(BLOCO)", 1e-12L);
    long double lines = 0;
    for (int i = 0; i + 1 < s.lineCount(); ++i)
        lines += s.lines[static_cast<std::size_t>(i)].result.ss;
    expectClose(resultOf(s, "Fim").ss, naiveCellSS(rows, {4}, 4) - lines, "residual", 1e-12L);
}

TEST_F(LineSums, LargeCommonOffsetKeepsItsDigits) {
    // Values 10^12 + x with x in tenths, as certified one-way data with a large offset use. The
    // sums of squares are those of x (a shift changes none of them); the stored doubles carry x
    // with an error of at most 2^-14, so the reference is computed on the exact differences.
    const double base = 1e12;
    const double x[3][5] = {{0.4, 0.3, 0.5, 0.3, 0.5}, {0.3, 0.2, 0.4, 0.2, 0.4}, {0.5, 0.4, 0.6, 0.4, 0.6}};
    std::vector<Row> rows, shifted;
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 5; ++i) {
            const double v = base + x[g][i];
            rows.push_back({double(g + 1), v});
            shifted.push_back({double(g + 1), v - base}); // exact: both in the same binade
        }
    const auto table = numericTable({"G", "Y"}, rows);
    const AnovaRun run = runModel(table, {"G"}, {{"Y", {}}});
    const long double between = naiveCellSS(shifted, {0}, 1);
    const long double total = naiveCellSS(shifted, {1}, 1);
    EXPECT_NEAR(static_cast<double>(between), 0.1, 1e-4);
    expectClose(resultOf(run.state, "G").ss, between, "between", 1e-14L);
    expectClose(run.state.totals.ss, total, "total", 1e-14L);
    expectClose(resultOf(run.state, "Fim").ss, total - between, "within", 1e-13L);
    long double shiftedSum = 0;
    for (const auto& r : shifted)
        shiftedSum += r[1];
    expectClose(run.state.totals.mean, base + shiftedSum / 15, "mean", 1e-18L);
}

TEST_F(LineSums, RowsWithABlankResponseOrFactorTakeNoPart) {
    // The complete rows of the table below, alone, give the reference analysis.
    const std::vector<Row> complete = {{1, 1, 3}, {1, 2, 5}, {2, 1, 4}, {2, 2, 9},
                                       {1, 1, 2}, {2, 2, 8}, {1, 2, 6}};
    std::vector<Row> withBlanks = complete;
    withBlanks.insert(withBlanks.begin() + 2, {1, 1, kNull});   // blank response
    withBlanks.insert(withBlanks.begin() + 4, {kNull, 2, 100}); // blank factor
    withBlanks.push_back({2, kNull, 50});                       // blank factor of another line
    const auto full = numericTable({"A", "B", "Y"}, withBlanks);
    const auto ref = numericTable({"A", "B", "Y"}, complete);
    const AnovaRun a = runModel(full, {"A", "B", "A*B"}, {{"Y", {}}});
    const AnovaRun b = runModel(ref, {"A", "B", "A*B"}, {{"Y", {}}});
    for (std::size_t i = 0; i < a.state.lines.size(); ++i) {
        EXPECT_EQ(a.state.lines[i].result.df, b.state.lines[i].result.df) << i;
        expectClose(a.state.lines[i].result.ss, b.state.lines[i].result.ss, a.state.lines[i].text);
    }
    EXPECT_EQ(a.state.totals.observations, 7.0L);
    EXPECT_EQ(a.state.totals.df, 6);
    expectClose(a.state.totals.mean, 37.0L / 7, "mean");
    // The rows used: A = 1 has 3 + 5 + 2 + 6 = 16 over 4, A = 2 has 4 + 9 + 8 = 21 over 3, mean 37/7.
    expectClose(resultOf(a.state, "A").ss, 16.0L * 16 / 4 + 21.0L * 21 / 3 - 37.0L * 37 / 7, "A");
}

TEST_F(LineSums, DegenerateInputsGiveDefinedResults) {
    {
        // A factor with a single level: df 0 and MS 0.
        const auto t = numericTable({"A", "Y"}, {{1, 2}, {1, 4}, {1, 9}});
        const AnovaRun run = runModel(t, {"A"}, {{"Y", {}}});
        EXPECT_EQ(resultOf(run.state, "A").df, 0);
        EXPECT_EQ(resultOf(run.state, "A").ms, 0.0L);
        EXPECT_EQ(resultOf(run.state, "A").ss, 0.0L);
        EXPECT_EQ(resultOf(run.state, "Fim").df, 2);
    }
    {
        // A constant response: every sum of squares is exactly 0 and the F is undefined.
        const auto t = numericTable({"A", "Y"}, {{1, 0.3}, {1, 0.3}, {2, 0.3}, {2, 0.3}});
        const AnovaRun run = runModel(t, {"A"}, {{"Y", {}}});
        EXPECT_EQ(run.state.totals.ss, 0.0L);
        EXPECT_EQ(resultOf(run.state, "A").ss, 0.0L);
        EXPECT_EQ(resultOf(run.state, "A").f, 999999999.0L);
        EXPECT_EQ(run.state.totals.cv[0], 0.0L);
    }
    {
        // One row.
        const auto t = numericTable({"A", "Y"}, {{1, 5}});
        const AnovaRun run = runModel(t, {"A"}, {{"Y", {}}});
        ASSERT_EQ(run.outcome, AnavaOutcome::Ran);
        EXPECT_EQ(run.state.totals.df, 0);
        EXPECT_EQ(run.state.totals.variance, 0.0L);
        EXPECT_EQ(resultOf(run.state, "A").pr, 1e-6L);
    }
}

} // namespace
