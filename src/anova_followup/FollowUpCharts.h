#pragma once
// Charts of the follow-ups of an analysis of variance: the means of a test with their groups, and the
// two pictures of the residuals (against the fitted values, and against normal quantiles).

#include "anova/AnovaResults.h"
#include "core/Chart.h"
#include "core/Extended.h"

#include <span>
#include <string>
#include <vector>

namespace kolpex {

// The means of a test as bars in the order the report prints them (ascending), each with the letters
// of its groups above it ("a1 a2") and a whisker of ± the test's standard error when it has one.
// `analysis` names what was analysed ("PESO", "PESO - Raiz quadrada de Y").
Chart meansChart(const MeansFollowUpResult& test, const std::string& analysis);

// The residuals against the fitted values, with a line at zero.
Chart residualsChart(std::span<const Extended> fitted, std::span<const Extended> residuals,
                     const std::string& analysis);

// Blom's normal scores of n sorted values: Φ⁻¹((i - 3/8) / (n + 1/4)), i = 1..n.
std::vector<double> blomScores(std::size_t n);

// The sorted residuals against Blom's normal scores, with the line through their first and third
// quartiles (type 7 quantiles, as most packages draw it).
Chart normalQQChart(std::span<const Extended> residuals, const std::string& analysis);

} // namespace kolpex
