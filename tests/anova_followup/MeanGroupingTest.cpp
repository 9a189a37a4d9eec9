// The grouping rules of the tests of means on small tables of means, each expected value worked by
// hand (comments) or taken from Boost.Math.
#include "anova_followup/MeanGrouping.h"
#include "anova_followup/ComparisonMethods.h"
#include "anova_followup/MeansTable.h"

#include "../anova/IsolatedFolder.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

using namespace kolpex;

namespace {

MeansTable meansOf(const std::vector<double>& means, Extended r = 1) {
    MeansTable t;
    for (std::size_t i = 0; i < means.size(); ++i)
        t.levels.push_back({1, static_cast<Extended>(means[i]), static_cast<std::int32_t>(i + 1), 0});
    t.harmonicReplication = r;
    return t;
}

using Groups = std::vector<std::pair<int, int>>;

Groups read(GroupsTable& table) {
    Groups out;
    for (const MeanGroup& g : table.readAll())
        out.emplace_back(g.first, g.last);
    return out;
}

class Grouping : public ::testing::Test {
protected:
    kolpex::test::IsolatedFolder folder_;
};

TEST_F(Grouping, QuicksortLeavesTiesInItsOwnOrder) {
    // Levels a..d with means 2, 1, 2, 1. Pivot mean[2] = 1: i stops at 1 (a), j at 4 (d): swap,
    // giving d b c a; i = j = 2 swaps b with itself; then (3, 4): pivot mean[3] = 2 (c), both
    // stop at once and swap: d b a c. A stable sort would give b d a c.
    MeansTable t = meansOf({2, 1, 2, 1});
    SortMeansAscending(t, 1, 4);
    std::vector<int> order;
    for (const auto& m : t.levels)
        order.push_back(m.level);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 3}));
}

TEST_F(Grouping, LeastSignificantDifferenceGroups) {
    struct Case {
        std::vector<double> means;
        double dms;
        Groups expected;
    };
    const std::vector<Case> cases = {
        {{1, 1.5}, 0.5, {{1, 2}}},                         // a difference equal to DMS is not significant
        {{1, 1.5}, 0.4999, {{1, 1}, {2, 2}}},              // just above it is
        {{4.661, 5.032, 5.526}, 0.6915, {{1, 2}, {2, 3}}}, // 5.526 - 4.661 = 0.865 > DMS
        {{1, 2, 3, 4}, 1.5, {{1, 2}, {2, 3}, {3, 4}}},
        {{1, 2, 3, 4}, 0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}}, // no error df: every mean apart
        {{3, 3, 3}, 0, {{1, 3}}},                            // ... unless exactly equal
        {{7}, 1, {{1, 1}}},
    };
    for (const Case& c : cases) {
        GroupsTable groups;
        DmsGroups(meansOf(c.means), static_cast<Extended>(c.dms), groups);
        EXPECT_EQ(read(groups), c.expected) << c.means.size() << " means, DMS " << c.dms;
    }
    EXPECT_FALSE(std::filesystem::exists(GroupsTable::kFileName)) << "the groups file goes with its table";
}

TEST_F(Grouping, SnkWidestSpansFirst) {
    struct Case {
        std::vector<double> means;
        std::vector<double> dmsBySpan; // index = span
        Groups expected;
        std::string lines;
    };
    const std::vector<Case> cases = {
        // 11 - 1 > 2.5 (span 4); 10 - 1 and 11 - 2 > 2.5 (span 3); span 2: 2 - 1 <= 2 gives (1, 2),
        // 10 - 2 > 2, 11 - 10 <= 2 gives (3, 4).
        {{1, 2, 10, 11},
         {0, 0, 2, 2.5, 2.5},
         {{1, 2}, {3, 4}},
         "4          2.5\r\n3          2.5\r\n2          2\r\n"},
        // Span 3: 6 - 1 > 1; span 2: 5 - 1 > 1.5, 6 - 5 <= 1.5 gives (2, 3) first; the smallest mean
        // is left alone and becomes group 2.
        {{1, 5, 6}, {0, 0, 1.5, 1}, {{2, 3}, {1, 1}}, "3          1\r\n2          1.5\r\n"},
        // Span 3 covers all; the span-2 candidates lie inside it.
        {{1, 2, 3}, {0, 0, 5, 5}, {{1, 3}}, "3          5\r\n2          5\r\n"},
    };
    for (const Case& c : cases) {
        GroupsTable groups;
        const std::string text = SnkGroups(
            meansOf(c.means), [&](int span) { return static_cast<Extended>(c.dmsBySpan.at(span)); }, groups);
        EXPECT_EQ(read(groups), c.expected);
        EXPECT_EQ(text, c.lines + std::string(80, '-') + "\r\n");
    }
}

TEST_F(Grouping, ScottKnottSplitsTwoPairsAndKeepsEachTogether) {
    // Means 10, 10.1, 20, 20.1, r = 4, QMe = 0.01 on 20 df.
    const MeansTable t = meansOf({10, 10.1, 20, 20.1}, 4);
    const ErrorTerm error{20, 0.2L, 0.01L};
    // First level: T = 60.2; best split after 2: B0 = 20.1²/2 + 40.1²/2 - 60.2²/4 = 100;
    // SS = 1006.02 - 906.01 = 100.01; sigma² = (100.01 + 20·0.01/4)/24 = 4.16916...
    const ScottKnottPartition all = BestPartition(t, 1, 4);
    EXPECT_EQ(all.split, 2);
    EXPECT_NEAR(static_cast<double>(all.b0max), 100.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(all.ss), 100.01, 1e-12);
    // Each pair: B0 = SS = 0.005; sigma² = (0.005 + 0.05)/22 = 0.0025; lambda = 0.005/0.0025 times
    // pi/(2(pi - 2)); nu = 2/(pi - 2).
    const ScottKnottPartition pair = BestPartition(t, 1, 2);
    const ScottKnottStatistic s = ScottKnottTest(pair, 2, error, 4);
    const double pi = std::numbers::pi;
    const double lambda = 2 * pi / (2 * (pi - 2));
    const double nu = 2 / (pi - 2);
    EXPECT_NEAR(static_cast<double>(s.lambda), lambda, 1e-12);
    EXPECT_NEAR(static_cast<double>(s.nu), nu, 1e-15);
    const double p = boost::math::cdf(boost::math::complement(boost::math::chi_squared(nu), lambda));
    EXPECT_NEAR(static_cast<double>(s.p), p, 1e-6);
    EXPECT_GT(p, 0.05);

    GroupsTable groups;
    ScottKnottGroups(t, error, 0.05L, groups);
    EXPECT_EQ(read(groups), (Groups{{1, 2}, {3, 4}}));
}

TEST_F(Grouping, ScottKnottDegenerateTables) {
    const ErrorTerm error{10, 1, 0.1L};
    struct Case {
        std::vector<double> means;
        Groups expected;
    };
    for (const Case& c : std::vector<Case>{{{5}, {{1, 1}}}, {{3, 3, 3, 3}, {{1, 4}}}}) {
        GroupsTable groups;
        ScottKnottGroups(meansOf(c.means), error, 0.05L, groups);
        EXPECT_EQ(read(groups), c.expected);
    }
    // No error df and equal means: 0/0 must read as "no split", not as a significant one.
    GroupsTable groups;
    ScottKnottGroups(meansOf({2, 2}), ErrorTerm{0, 0, 0}, 0.05L, groups);
    EXPECT_EQ(read(groups), (Groups{{1, 2}}));
}

TEST(ScottKnottStatistic, DegreesOfFreedomAreReal) {
    // g = 3: nu = 3/(pi - 2) = 2.62794...
    const ScottKnottStatistic s = ScottKnottTest({1, 1, 1}, 3, ErrorTerm{10, 1, 0.1L}, 1);
    EXPECT_NEAR(static_cast<double>(s.nu), 3 / (std::numbers::pi - 2), 1e-15);
    EXPECT_NEAR(static_cast<double>(s.nu), 2.6279, 1e-4);
}

TEST(CriticalDifference, TukeyWithTwoLevelsIsTheLsd) {
    StudentizedRangeCache cache;
    const ErrorTerm error{12, 24, 2};
    const Extended tukey =
        LeastSignificantDifference(*comparisonMethod(TestCode::Tukey), 2, error, 4, 0.05L, cache);
    const Extended lsd =
        LeastSignificantDifference(*comparisonMethod(TestCode::Lsd), 2, error, 4, 0.05L, cache);
    EXPECT_NEAR(static_cast<double>(tukey), static_cast<double>(lsd), 1e-12);
    // LSD = t(12; 0.975)·sqrt(2·2/4); Bonferroni with 4 levels: 6 pairs, t(12; 1 - 0.05/12). The
    // library's t quantile is an approximation within about 1e-4 relative of the exact one; that
    // is still far finer than the gap to a wrong probability or df (t(12; 0.95) = 1.78).
    const boost::math::students_t t12(12);
    const double lsdExact = boost::math::quantile(t12, 0.975);
    EXPECT_NEAR(static_cast<double>(lsd), lsdExact, 1e-4 * lsdExact);
    const Extended bonferroni =
        LeastSignificantDifference(*comparisonMethod(TestCode::Bonferroni), 4, error, 4, 0.05L, cache);
    const double bonferroniExact = boost::math::quantile(t12, 1 - 0.05 / 12);
    EXPECT_NEAR(static_cast<double>(bonferroni), bonferroniExact, 1e-4 * bonferroniExact);
    const ErrorTerm none{0, 0, 0};
    EXPECT_EQ(LeastSignificantDifference(*comparisonMethod(TestCode::Tukey), 3, none, 4, 0.05L, cache), 0);
}

TEST(CriticalDifference, SignificanceLevelIsBroughtIntoRange) {
    struct Case {
        TestCode code;
        double in;
        double out;
        bool writtenBack;
    };
    const std::vector<Case> cases = {
        {TestCode::Tukey, 0.2, 0.1, true},       {TestCode::Tukey, 0.7, 0.05, true},
        {TestCode::Tukey, 0.001, 0.01, true},    {TestCode::Tukey, 0, 0.05, true},
        {TestCode::Snk, 0.7, 0.1, true},         {TestCode::Snk, 0.005, 0.01, true},
        {TestCode::Bonferroni, 0.2, 0.2, false}, {TestCode::Lsd, 0.7, 0.05, false},
        {TestCode::Lsd, -1, 0.05, false},        {TestCode::ScottKnott, 0.7, 0.7, false},
        {TestCode::ScottKnott, 1, 0.05, false},
    };
    for (const Case& c : cases) {
        const ComparisonMethod* m = comparisonMethod(c.code);
        ASSERT_NE(m, nullptr);
        EXPECT_DOUBLE_EQ(static_cast<double>(m->normaliseAlpha(static_cast<Extended>(c.in))), c.out)
            << static_cast<int>(c.code) << " " << c.in;
        EXPECT_EQ(m->writesAlphaBack, c.writtenBack);
    }
    EXPECT_EQ(comparisonMethod(TestCode::Contrasts), nullptr);
}

} // namespace
