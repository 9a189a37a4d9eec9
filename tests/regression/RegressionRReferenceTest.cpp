// A small fit against R 4's lm, anova (sequential, type I) and drop1 (each term after all the
// others, type II for terms of one degree of freedom). The values were printed with 15 to 17
// digits by this script and copied here:
//
//   d <- data.frame(
//     X1 = c(2.1, 3.4, 1.8, 4.6, 5.2, 3.9, 6.1, 2.7, 4.4, 5.8, 3.1, 6.6),
//     X2 = c(10, 14, 9, 17, 12, 20, 15, 11, 19, 13, 16, 18),
//     X3 = c(0.5, 1.2, 2.3, 0.8, 1.9, 2.7, 1.1, 3.0, 0.4, 2.2, 1.6, 2.9),
//     Y  = c(23.1, 35.4, 22.8, 47.9, 44.2, 58.3, 56.0, 30.6, 55.1, 52.7, 41.3, 71.2))
//   fit <- lm(Y ~ X1 + X2 + I(X1 * X2) + I(X3^2), data = d)
//   options(digits = 17); summary(fit)$coefficients; summary(fit)$r.squared; summary(fit)$fstatistic
//   a <- anova(fit); format(a[["F value"]], digits = 15); format(a[["Pr(>F)"]], digits = 15)
//   d1 <- drop1(fit, test = "F"); format(d1[["F value"]], digits = 15); format(d1[["Pr(>F)"]], digits = 15)

#include "RegressionTables.h"
#include "regression/CrossProducts.h"
#include "regression/ModelRows.h"
#include "regression/RegressionFit.h"
#include "regression/RegressionReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace kolpex;

namespace {

long double relative(long double got, long double want) {
    return std::fabs(got - want) / std::fabs(want);
}

TEST(RegressionAgainstR, CoefficientsSumsOfSquaresAndTests) {
    auto table = kolpex::test::makeTable(
        "r_reference.db", {{"X1", {2.1, 3.4, 1.8, 4.6, 5.2, 3.9, 6.1, 2.7, 4.4, 5.8, 3.1, 6.6}},
                           {"X2", {10, 14, 9, 17, 12, 20, 15, 11, 19, 13, 16, 18}},
                           {"X3", {0.5, 1.2, 2.3, 0.8, 1.9, 2.7, 1.1, 3.0, 0.4, 2.2, 1.6, 2.9}},
                           {"Y", {23.1, 35.4, 22.8, 47.9, 44.2, 58.3, 56.0, 30.6, 55.1, 52.7, 41.3, 71.2}}});
    const std::vector<std::string> typed = {"X1", "X2", "X1*X2", "X3^2"};
    ModelTerms terms(typed, columnNamesOf(*table));
    ASSERT_FALSE(modelTermsProblem(terms, *table).has_value());
    ModelRows rows(*table, terms, table->columnIndex("Y"));
    CrossProducts cp;
    ASSERT_FALSE(accumulateCrossProducts(rows, cp).has_value());
    const RegressionFit fit(cp, {0, 1, 2, 3});
    const ModelSummary s = summarize(fit, kRegressionConstants);
    ASSERT_EQ(fit.e(), 7);

    // summary(fit)$coefficients: estimate, standard error, t value, Pr(>|t|).
    const long double estimate[] = {-1.88514669712908112L, 2.76975966449649347L, 1.32908770868325621L,
                                    0.21799901207201897L, 0.63463504812143745L};
    const long double standardError[] = {7.00227191138726290L, 1.86624035437591629L, 0.53149539707842963L,
                                         0.13404786962202950L, 0.18598151798106688L};
    const long double tValue[] = {-0.26921929353577517L, 1.48413877022969021L, 2.50065704423613377L,
                                  1.62627733425905108L, 3.41235545881523539L};
    const long double tProbability[] = {0.795523754983188391L, 0.181345278577474844L, 0.040952828312294957L,
                                        0.147917100511801514L, 0.011251722662781382L};
    // anova(fit): sequential sums of squares, F and Pr(>F).
    const long double typeOne[] = {1877.720542922777L, 470.209527987579L, 24.762061995934L, 42.147297403645L};
    const long double typeOneF[] = {518.76390997817850L, 129.90630270686779L, 6.84109472442455L,
                                    11.64416977730613L};
    const long double typeOneP[] = {7.96652227133238e-08L, 8.97675547798608e-06L, 3.46326660246119e-02L,
                                    1.12517226627814e-02L};
    // drop1(fit, test = "F"): sum of squares of each term after all the others, F and Pr(>F).
    const long double typeTwo[] = {7.9727881323642L, 22.6344252276254L, 9.5730520691979L, 42.1472974036455L};
    const long double typeTwoF[] = {2.20266788929887L, 6.25328565288779L, 2.64477796792471L,
                                    11.64416977730613L};
    const long double typeTwoP[] = {0.1813452785774767L, 0.0409528283122950L, 0.1479171005118025L,
                                    0.0112517226627814L};

    // Tolerances. Estimates, standard errors, sums of squares and F: 1e-11 relative (R's values are
    // printed to 15 or more digits and this design is well conditioned, so both sides hold about 14).
    // Probabilities: 1e-7 absolute. The program's F distribution of 1 and e degrees of freedom goes
    // through a normal approximation of Student's t, about 2e-8 from R's exact values here (the
    // report prints four decimals).
    const long double mse = s.mse;
    EXPECT_LT(relative(mse, 3.619605193819L), 1e-11L);
    for (int j = 0; j <= 4; ++j) {
        const long double b = fit.coefficient(j);
        const long double se = std::sqrt(fit.inverse(j, j) * mse);
        EXPECT_LT(relative(b, estimate[j]), 1e-11L) << "b" << j;
        EXPECT_LT(relative(se, standardError[j]), 1e-11L) << "se" << j;
        EXPECT_LT(relative(b / se, tValue[j]), 1e-11L) << "t" << j;
        EXPECT_NEAR(static_cast<double>(termProbability(b / se * (b / se), fit.e())), tProbability[j], 1e-7)
            << "p" << j;
    }
    for (int j = 1; j <= 4; ++j) {
        const long double seq = fit.ss(j - 1) - fit.ss(j);
        EXPECT_LT(relative(seq, typeOne[j - 1]), 1e-11L) << "type I " << j;
        EXPECT_LT(relative(seq / mse, typeOneF[j - 1]), 1e-11L) << "type I F " << j;
        EXPECT_NEAR(static_cast<double>(termProbability(seq / mse, fit.e())), typeOneP[j - 1], 1e-7)
            << "type I p " << j;
        const long double partial = partialSumOfSquares(fit, j);
        EXPECT_LT(relative(partial, typeTwo[j - 1]), 1e-11L) << "type II " << j;
        EXPECT_LT(relative(partial / mse, typeTwoF[j - 1]), 1e-11L) << "type II F " << j;
        EXPECT_NEAR(static_cast<double>(termProbability(partial / mse, fit.e())), typeTwoP[j - 1], 1e-7)
            << "type II p " << j;
    }
    // summary(fit): R² 0.98961663853980575, F 166.78886929669417 on 4 and 7 df, residual standard
    // error 1.9025260034540468, p 5.0918293425417136e-07.
    EXPECT_LT(relative(s.r2, 0.98961663853980575L), 1e-12L);
    EXPECT_LT(relative(s.f, 166.78886929669417L), 1e-11L);
    EXPECT_LT(relative(s.rootMse, 1.9025260034540468L), 1e-11L);
    EXPECT_NEAR(static_cast<double>(s.probability), 5.0918293425417136e-07, 1e-7);
}

} // namespace
