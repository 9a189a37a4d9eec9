// The non-central t and chi-square distributions against Boost.Math and the identities with the
// central distributions.

#include "NumericTestSupport.h"

#include "numeric/Distributions.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

using namespace kolpex;
using kolpex::test::relativeError;
using kolpex::test::WorstError;

TEST(NoncentralTCdf, CentralCaseAndOrigin) {
    int fault = -1;
    WorstError error("NoncentralTCdf absolute, delta = 0");
    for (Extended nu : {1.0L, 2.5L, 10.0L, 300.0L}) {
        const boost::math::students_t_distribution<Extended> t(nu);
        for (Extended x = -30; x <= 30; x += 0.37L)
            error.note(NoncentralTCdf(0, nu, x, fault) - boost::math::cdf(t, x), nu, x);
    }
    error.expectAtMost(1e-15L);
    for (Extended delta : {-3.0L, 0.0L, 0.5L, 2.0L})
        EXPECT_EQ(NoncentralTCdf(delta, 7, 0, fault), NormalCdf(-delta));
    EXPECT_NEAR(NoncentralTCdf(1, 10, 2, fault), 0.8076L, 5e-5L);
    EXPECT_EQ(NoncentralTCdf(1, 0, 2, fault), 0.0L);
    EXPECT_EQ(fault, -1);
}

TEST(NoncentralTCdf, AccuracyOverBothTailsAndDirections) {
    int fault = -1;
    WorstError error("NoncentralTCdf absolute");
    for (Extended delta : {-5.0L, -1.0L, -0.1L, 0.5L, 1.0L, 2.0L, 5.0L, 10.0L, 30.0L}) {
        for (Extended nu : {1.0L, 2.5L, 5.0L, 10.0L, 30.0L, 100.0L, 1000.0L}) {
            const boost::math::non_central_t_distribution<Extended> t(nu, delta);
            for (Extended x = -20; x <= 60; x += 0.7L)
                error.note(NoncentralTCdf(delta, nu, x, fault) - boost::math::cdf(t, x), delta, nu, x);
        }
    }
    error.expectAtMost(1e-12L);
}

TEST(NoncentralTQuantile, AccuracyAndFaults) {
    int fault = -1;
    WorstError error("NoncentralTQuantile relative");
    for (Extended delta : {-2.0L, 0.0L, 1.0L, 3.0L}) {
        for (Extended nu : {2.0L, 5.0L, 20.0L, 200.0L}) {
            const boost::math::non_central_t_distribution<Extended> t(nu, delta);
            for (Extended p : {0.001L, 0.01L, 0.05L, 0.5L, 0.9L, 0.95L, 0.99L, 0.999L, 0.99999L}) {
                error.note(
                    relativeError(NoncentralTQuantile(delta, nu, p, fault), boost::math::quantile(t, p)),
                    delta, nu, p);
                EXPECT_EQ(fault, 0);
            }
        }
    }
    error.expectAtMost(1e-10L);
    EXPECT_EQ(NoncentralTQuantile(1, 0, 0.5L, fault), 0.0L);
    EXPECT_EQ(fault, 1);
    for (Extended p : {0.0L, 1.0L, -0.5L, 2.0L}) {
        EXPECT_EQ(NoncentralTQuantile(1, 5, p, fault), 0.0L);
        EXPECT_EQ(fault, 2);
    }
}

TEST(NoncentralChiSquareCdf, CentralCaseAccuracyAndFaults) {
    int fault = -1;
    for (Extended nu : {0.5L, 3.0L, 12.0L}) {
        int gammaFault = 0;
        for (Extended x : {0.2L, 2.0L, 9.0L})
            EXPECT_EQ(NoncentralChiSquareCdf(0, nu, x, fault), IncompleteGammaP(nu / 2, x / 2, gammaFault));
    }
    WorstError error("NoncentralChiSquareCdf absolute");
    for (Extended lambda : {0.0L, 0.5L, 1.0L, 3.9L, 10.0L, 100.0L, 1000.0L}) {
        for (Extended nu : {0.5L, 1.0L, 3.0L, 10.0L, 100.0L}) {
            const boost::math::non_central_chi_squared_distribution<Extended> c(nu, lambda);
            for (Extended f = 0.01L; f < 5; f *= 1.2L) {
                const Extended x = (nu + lambda) * f;
                error.note(NoncentralChiSquareCdf(lambda, nu, x, fault) - boost::math::cdf(c, x), lambda, nu,
                           x);
            }
        }
    }
    error.expectAtMost(1e-12L);
    EXPECT_EQ(NoncentralChiSquareCdf(2, 1, 0, fault), 0.0L);
    EXPECT_EQ(NoncentralChiSquareCdf(2, 0, 1, fault), 0.0L);
    EXPECT_EQ(fault, -1);
    EXPECT_EQ(NoncentralChiSquareCdf(2, 3, -1, fault), 0.0L);
    EXPECT_EQ(fault, -2);
    EXPECT_EQ(NoncentralChiSquareCdf(-2, 3, 1, fault), 0.0L);
    EXPECT_EQ(fault, -3);
}
