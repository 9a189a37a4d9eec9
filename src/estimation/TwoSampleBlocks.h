#pragma once

#include "estimation/DifferenceOfMeans.h"

#include <string>

namespace kolpex {

// The report blocks the estimation and the test of a difference of means share.

// "Estatísticas amostrais": mean, variance and size of each sample between rule lines.
std::string sampleStatisticsBlock(const TwoSamples& s);

// The variance-ratio test with its verdict at 5%, between rule lines.
std::string varianceRatioBlock(const VarianceRatioTest& t);

} // namespace kolpex
