#pragma once

#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "estimation/DifferenceOfMeans.h"
#include "estimation/EstimationResults.h"

#include <array>
#include <cstdint>
#include <string>

namespace kolpex {

// The parameters of the decision dialog, in its order.
enum class HypothesisParameter { Mean, Proportion, Variance, DifferenceOfMeans };

// The title line the test dialog writes when it opens ("Hipóteses sobre médias", ...).
const char* hypothesisTitle(HypothesisParameter p);

// The caption of the hypothesis box for a parameter.
const char* hypothesisBoxCaption(HypothesisParameter p);

// The test dialog's boxes P1 ... P7, laid out as the estimation boxes of the same parameter.
using HypothesisBoxes = std::array<std::string, 7>;

// The test dialog's activation: the start-up report window is emptied and receives the title.
void beginHypothesisTest(HypothesisParameter p, ReportDocument& startup);

// "Calcular": checks the boxes and the hypothesised value h0 (Ed_Hip), tests, and appends one
// report block with the decision. False when the input was refused (one message per parameter).
// `result`, when given, receives the block's numbers.
bool calculateHypothesisTest(HypothesisParameter p, const HypothesisBoxes& boxes, const std::string& h0,
                             Interaction& ui, ReportDocument& startup, HypothesisResult* result = nullptr);

// The statistics and probabilities, apart from their reports.
struct TwoSidedTest {
    Extended statistic = 0;
    Extended p = 0; // two-sided
};

// tc = (x - m0)/sqrt(s2/n); p = 2 (1 - StudentTCdf(n - 1, |tc|)).
TwoSidedTest meanTest(Extended mean, std::int32_t n, Extended variance, Extended m0);

// zc = (y/n - p0)/sqrt(p0 (1 - p0)/n); at p0 = 0 or 1 zc is 999 (or 0 when y/n = p0).
TwoSidedTest proportionTest(std::int32_t y, std::int32_t n, Extended p0);

struct VarianceTest {
    Extended chiSquare = 0; // (n - 1) s2 / sigma0^2
    Extended lower = 0;     // chi2(n - 1, alpha/2)
    Extended upper = 0;     // chi2(n - 1, 1 - alpha/2)
    bool rejected = false;  // chiSquare <= lower or >= upper
};

VarianceTest varianceTest(Extended variance, std::int32_t n, Extended sigma0, Extended alpha);

// Pooled test with n1 + n2 - 2 degrees of freedom.
TwoSidedTest pooledDifferenceTest(const TwoSamples& s, Extended d0);

// Welch's test; its degrees of freedom are raised to 1 when below and rounded to the nearest
// integer for the probability.
struct WelchTest {
    Extended df = 0; // after raising to 1
    TwoSidedTest test;
};
WelchTest welchDifferenceTest(const TwoSamples& s, Extended d0);

// H0 is rejected when p <= alpha.
inline bool rejects(Extended p, Extended alpha) {
    return p <= alpha;
}

} // namespace kolpex
