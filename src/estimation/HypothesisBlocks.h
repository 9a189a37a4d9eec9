#pragma once

#include "estimation/HypothesisTest.h"

#include <string>

namespace kolpex {

// The decision line at level alpha (shown as a percentage with two decimals).
std::string decisionLine(bool rejected, Extended alpha);

std::string meanTestBlock(Extended mean, std::int32_t n, Extended variance, Extended m0, Extended alpha,
                          const TwoSidedTest& t);
std::string proportionTestBlock(std::int32_t y, std::int32_t n, Extended p0, Extended alpha,
                                const TwoSidedTest& t);
std::string varianceTestBlock(Extended variance, std::int32_t n, Extended sigma0, Extended alpha,
                              const VarianceTest& t);
// Sample table, variance-ratio test, then the pooled and Welch tests of m1 - m2 = d0.
std::string differenceTestBlock(const TwoSamples& s, Extended d0, Extended alpha);

} // namespace kolpex
