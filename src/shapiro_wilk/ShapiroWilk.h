#pragma once
// The Shapiro-Wilk W test of normality by Royston's algorithm AS R94 (Applied Statistics 44(4),
// 1995): the coefficients a(i), the statistic W and its significance level. Any analysis that checks
// a sample (or residuals) for normality calls it; it shows nothing and knows no window.

#include "core/Extended.h"

#include <span>
#include <string_view>
#include <vector>

namespace kolpex {

enum class ShapiroWilkMode {
    FullTest = 1, // coefficients, W and its significance
    CoefficientsOnly = 2,
    SignificanceOnly = 3 // pW for the W given
};

// Fault codes of the routine; the results keep the value they had when it stopped (W = pW = 1, or
// pW = 1 when only the significance was asked).
enum ShapiroWilkFault {
    kSwOk = 0,
    kSwTooFew = 1, // fewer uncensored observations than shapiroWilkFewest
    kSwShortA = 3, // a shorter than n div 2
    kSwN1AboveN = 4,
    kSwTooCensored = 5, // censored fraction above 0.8
    kSwNoRange = 6,     // range below 1e-19: all values equal
    kSwNotAscending = 7,
};

// Above this size the approximation is not recommended; the routine still computes and only reports
// that the caller should warn.
constexpr int kShapiroWilkMaxAdvised = 5000;
constexpr std::string_view kShapiroWilkLargeSampleAdvice = "O procedimento não é recomendado para n>5000";

// The smallest sample a mode works on: the coefficients exist from 2 observations (a(1) = 1/sqrt(2)),
// W and its significance from 3.
constexpr int shapiroWilkFewest(ShapiroWilkMode mode) {
    return mode == ShapiroWilkMode::CoefficientsOnly ? 2 : 3;
}

struct ShapiroWilkCall {
    bool initialised = false; // a already holds the coefficients
    int n = 0;
    int n1 = 0; // uncensored observations, x(1..n1)
    int n2 = 0; // length of a, at least n div 2
    ShapiroWilkMode mode = ShapiroWilkMode::FullTest;
};

struct ShapiroWilkOutcome {
    int fault = kSwOk;
    bool largeSample = false; // n above kShapiroWilkMaxAdvised: the caller shows the advice
};

// x is sorted ascending (index 0 is x(1)); a has n2 elements. w is read in SignificanceOnly mode and
// written otherwise; pw is always written. Real is the storage of x and a (the arithmetic is in
// Extended either way): the descriptive statistics keep Extended samples, the menu commands doubles.
template <typename Real>
ShapiroWilkOutcome shapiroWilk(const ShapiroWilkCall& call, std::span<const Real> x, std::span<Real> a,
                               Extended& w, Extended& pw);

// The whole test on one complete sample sorted ascending: the usual entry for other analyses.
struct ShapiroWilkResult {
    Extended w = 1;
    Extended pw = 1;
    int fault = kSwOk;
    bool largeSample = false;
    std::vector<Extended> a; // a(1..n div 2)
};
ShapiroWilkResult shapiroWilkTest(std::span<const Extended> sorted);

// a(1..n div 2) for a sample size n (zeros and fault 1 below 2).
ShapiroWilkResult shapiroWilkCoefficients(int n);

// pW for a given W and sample size.
ShapiroWilkResult shapiroWilkSignificance(int n, Extended w);

} // namespace kolpex
