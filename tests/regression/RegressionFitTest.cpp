// Least-squares fits against solutions known exactly: data built from integers, a large common
// offset, nearly collinear predictors, NIST's certified Longley and Wampler1 results, aliasing and
// the order rules of the sums of squares.

#include "regression/RegressionFit.h"
#include "RegressionTables.h"
#include "regression/CrossProducts.h"
#include "regression/ModelRows.h"
#include "regression/RegressionReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace kolpex;
using kolpex::test::makeTable;

namespace {

struct Fitted {
    std::unique_ptr<DataTable> table;
    std::unique_ptr<ModelTerms> terms;
    CrossProducts cp;
    std::unique_ptr<RegressionFit> fit;
};

Fitted fitOf(std::unique_ptr<DataTable> table, const std::vector<std::string>& terms,
             const std::string& response) {
    Fitted f;
    f.table = std::move(table);
    f.terms = std::make_unique<ModelTerms>(terms, columnNamesOf(*f.table));
    EXPECT_FALSE(modelTermsProblem(*f.terms, *f.table).has_value());
    ModelRows rows(*f.table, *f.terms, f.table->columnIndex(response));
    EXPECT_FALSE(accumulateCrossProducts(rows, f.cp).has_value());
    std::vector<int> all(terms.size());
    std::iota(all.begin(), all.end(), 0);
    f.fit = std::make_unique<RegressionFit>(f.cp, all);
    return f;
}

long double relative(long double got, long double want) {
    return std::fabs(got - want) / std::fabs(want);
}

TEST(RegressionFit, ExactLineFromIntegers) {
    // y = 2 + 3x for x = 1..5: coefficients 2 and 3, no residual.
    auto f = fitOf(makeTable("line.db", {{"X", {1, 2, 3, 4, 5}}, {"Y", {5, 8, 11, 14, 17}}}), {"X"}, "Y");
    EXPECT_EQ(f.fit->coefficient(0), 2);
    EXPECT_EQ(f.fit->coefficient(1), 3);
    EXPECT_EQ(f.fit->ss(1), 0);
    // SS0 = Σ(y - 11)² = 2·(36 + 9) = 90 by hand.
    EXPECT_EQ(f.fit->ss(0), 90);
    const ModelSummary s = summarize(*f.fit, kRegressionConstants);
    EXPECT_EQ(s.mse, 1e-29L);
    EXPECT_EQ(s.r2, 1);
}

TEST(RegressionFit, LargeCommonOffsetKeepsItsDigits) {
    // x1 = 1e9 + i, x2 = 1e9 + i² mod 7, y = 5 + 2(x1 - 1e9) - 3(x2 - 1e9) + 1e9 exactly: the slopes
    // are 2 and -3 and the intercept 5 + 1e9·(1 - 2 + 3) = 2000000005.
    std::vector<double> x1, x2, y;
    for (int i = 0; i < 40; ++i) {
        x1.push_back(1e9 + i);
        x2.push_back(1e9 + (i * i) % 7);
        y.push_back(5 + 2.0 * i - 3.0 * ((i * i) % 7) + 1e9);
    }
    auto f = fitOf(makeTable("offset.db", {{"X1", x1}, {"X2", x2}, {"Y", y}}), {"X1", "X2"}, "Y");
    EXPECT_LT(relative(f.fit->coefficient(1), 2), 1e-12L);
    EXPECT_LT(relative(f.fit->coefficient(2), -3), 1e-12L);
    EXPECT_LT(relative(f.fit->coefficient(0), 2000000005), 1e-12L);
    EXPECT_EQ(f.fit->p(), 2);
    // The residual sum of squares is 0 up to rounding of values near 1e9 (about 1e-7 each).
    EXPECT_LT(f.fit->ss(2), 1e-6L);
}

TEST(RegressionFit, NearlyCollinearPredictors) {
    // x2 = x1 + 1e-5·d with d in {-1, 0, 1}: y = 1 + x1 + x2 exactly, so both slopes are 1 although
    // x1 and x2 agree to about seven digits.
    std::vector<double> x1, x2, y;
    for (int i = 0; i < 30; ++i) {
        const double d = (i % 3) - 1;
        x1.push_back(100 + i);
        x2.push_back(100 + i + 1e-5 * d);
        y.push_back(1 + x1.back() + x2.back());
    }
    auto f = fitOf(makeTable("collinear.db", {{"X1", x1}, {"X2", x2}, {"Y", y}}), {"X1", "X2"}, "Y");
    EXPECT_EQ(f.fit->p(), 2);
    // Tolerance: the data carry double rounding (1e-16 relative of 130) amplified by 1/1e-5 twice.
    EXPECT_LT(std::fabs(f.fit->coefficient(1) - 1), 1e-5L);
    EXPECT_LT(std::fabs(f.fit->coefficient(2) - 1), 1e-5L);
    EXPECT_LT(std::fabs(f.fit->coefficient(0) - 1), 1e-3L);
}

// NIST StRD, Longley (higher difficulty): data and certified values from
// https://www.itl.nist.gov/div898/strd/lls/data/Longley.shtml (copied here; the estimates were
// re-derived by an exact rational solve of the normal equations, which agrees to all 15 digits).
TEST(RegressionFit, LongleyCertifiedValues) {
    const std::vector<double> y = {60323, 61122, 60171, 61187, 63221, 63639, 64989, 63761,
                                   66019, 67857, 68169, 66513, 68655, 69564, 69331, 70551};
    const std::vector<std::vector<double>> x = {
        {83.0, 88.5, 88.2, 89.5, 96.2, 98.1, 99.0, 100.0, 101.2, 104.6, 108.4, 110.8, 112.6, 114.2, 115.7,
         116.9},
        {234289, 259426, 258054, 284599, 328975, 346999, 365385, 363112, 397469, 419180, 442769, 444546,
         482704, 502601, 518173, 554894},
        {2356, 2325, 3682, 3351, 2099, 1932, 1870, 3578, 2904, 2822, 2936, 4681, 3813, 3931, 4806, 4007},
        {1590, 1456, 1616, 1650, 3099, 3594, 3547, 3350, 3048, 2857, 2798, 2637, 2552, 2514, 2572, 2827},
        {107608, 108632, 109773, 110929, 112075, 113270, 115094, 116219, 117388, 118734, 120445, 121950,
         123366, 125368, 127852, 130081},
        {1947, 1948, 1949, 1950, 1951, 1952, 1953, 1954, 1955, 1956, 1957, 1958, 1959, 1960, 1961, 1962}};
    auto f = fitOf(
        makeTable(
            "longley.db",
            {{"x1", x[0]}, {"x2", x[1]}, {"x3", x[2]}, {"x4", x[3]}, {"x5", x[4]}, {"x6", x[5]}, {"y", y}}),
        {"x1", "x2", "x3", "x4", "x5", "x6"}, "y");
    const long double estimate[] = {-3482258.63459582L, 15.0618722713733L,  -0.358191792925910E-01L,
                                    -2.02022980381683L, -1.03322686717359L, -0.511041056535807E-01L,
                                    1829.15146461355L};
    const long double standardError[] = {890420.383607373L,  84.9149257747669L,  0.334910077722432E-01L,
                                         0.488399681651699L, 0.214274163161675L, 0.226073200069370L,
                                         455.478499142212L};
    const ModelSummary s = summarize(*f.fit, kRegressionConstants);
    // Longley's normal equations have a condition number near 1e7 about the means; the certified
    // values carry 15 digits and we ask for 11 (relative error below 1e-11).
    for (int j = 0; j <= 6; ++j) {
        EXPECT_LT(relative(f.fit->coefficient(j), estimate[j]), 1e-11L) << "b" << j;
        EXPECT_LT(relative(std::sqrt(f.fit->inverse(j, j) * s.mse), standardError[j]), 1e-11L) << "se" << j;
    }
    EXPECT_LT(relative(s.sse, 836424.055505915L), 1e-11L);
    EXPECT_LT(relative(s.ssm, 184172401.944494L), 1e-11L);
    EXPECT_LT(relative(s.r2, 0.995479004577296L), 1e-13L);
    EXPECT_LT(relative(s.f, 330.285339234588L), 1e-11L);
}

// NIST StRD, Wampler1: y = 1 + x + x² + x³ + x⁴ + x⁵ for x = 0 .. 20, certified coefficients all 1 and
// residual standard deviation 0 (https://www.itl.nist.gov/div898/strd/lls/data/Wampler1.shtml).
TEST(RegressionFit, Wampler1CertifiedValues) {
    std::vector<double> x, y;
    for (int i = 0; i <= 20; ++i) {
        const double v = i;
        x.push_back(v);
        y.push_back(1 + v + v * v + v * v * v + v * v * v * v + v * v * v * v * v);
    }
    auto f = fitOf(makeTable("wampler1.db", {{"x", x}, {"y", y}}), {"x", "x^2", "x^3", "x^4", "x^5"}, "y");
    EXPECT_EQ(f.fit->p(), 5);
    // A degree-5 polynomial on 0..20: x^5 is all but a linear function of x .. x^4 (1 - R² near 1e-9),
    // and the correlation matrix of the five terms has a condition number of 2.7e6 (mpmath, 40
    // digits). Products of deviations in double precision left about 7 digits; the pass in extended
    // precision that such near-collinearity calls for leaves about 10, and we ask for 1e-8.
    for (int j = 0; j <= 5; ++j)
        EXPECT_LT(std::fabs(f.fit->coefficient(j) - 1), 1e-8L) << "b" << j;
    // The residual sum of squares is 0 up to the rounding of values near 3.4e6 (certified 0).
    EXPECT_LT(f.fit->ss(5), 1e-12L * f.fit->ss(0));
}

TEST(RegressionFit, DependentTermIsAliased) {
    auto f = fitOf(
        makeTable("alias.db", {{"X", {1, 2, 4, 7, 11}}, {"Z", {3, 1, 4, 1, 5}}, {"Y", {2, 3, 7, 6, 12}}}),
        {"X", "2*X", "X+Z", "Z"}, "Y");
    EXPECT_FALSE(f.fit->aliased(1));
    EXPECT_TRUE(f.fit->aliased(2));
    EXPECT_FALSE(f.fit->aliased(3));
    EXPECT_TRUE(f.fit->aliased(4)); // Z = (X+Z) - X
    EXPECT_EQ(f.fit->p(), 2);
    EXPECT_EQ(f.fit->coefficient(2), 0);
    EXPECT_EQ(f.fit->ss(1) - f.fit->ss(2), 0);
    EXPECT_EQ(partialSumOfSquares(*f.fit, 2), 0);
}

TEST(RegressionFit, TypeTwoSumsDoNotDependOnTermOrder) {
    const std::vector<kolpex::test::TestColumn> cols = {{"A", {1, 2, 3, 4, 5, 6, 7, 8}},
                                                        {"B", {2, 1, 4, 3, 6, 5, 8, 9}},
                                                        {"Y", {3, 4, 8, 7, 12, 10, 15, 19}}};
    auto ab = fitOf(makeTable("ab.db", cols), {"A", "B", "A*B"}, "Y");
    auto ba = fitOf(makeTable("ba.db", cols), {"A*B", "B", "A"}, "Y");
    // Reverse order: term j of one is term 4 - j of the other.
    for (int j = 1; j <= 3; ++j) {
        EXPECT_LT(std::fabs(partialSumOfSquares(*ab.fit, j) - partialSumOfSquares(*ba.fit, 4 - j)), 1e-12L);
        EXPECT_LT(std::fabs(ab.fit->coefficient(j) - ba.fit->coefficient(4 - j)), 1e-13L);
    }
    EXPECT_LT(std::fabs(ab.fit->ss(3) - ba.fit->ss(3)), 1e-12L);
    // The sequential sums differ: A first takes what it shares with B.
    EXPECT_GT(std::fabs((ab.fit->ss(0) - ab.fit->ss(1)) - (ba.fit->ss(2) - ba.fit->ss(3))), 1e-3L);
}

} // namespace
