/*
 * Estimates six parameters from a column of values and prints them as one report section.
 * sixParameterEstimates takes the moments, derives the statistics and attaches an interval to
 * each; sixParameterText then turns that list into text. estimateSixParameters checks the size
 * first and uses one list for both report and result.
 */
#include "estimation/SixParameterEstimation.h"

#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "estimation/EstimationBlocks.h"
#include "estimation/SampleMoments.h"
#include "estimation/SingleSampleIntervals.h"
#include "numeric/Distributions.h"

#include <array>
#include <cmath>
#include <utility>

namespace kolpex {

namespace {

// Compared with a strict >, so 999 values still use the iterative quantiles and 1000 switch to the
// approximation.
constexpr std::int64_t kWilsonHilfertyAbove = 999;

} // namespace

Extended fileAlpha(const std::string& text) {
    const auto a = typedReal(text);
    if (!a || *a > 1 || *a < 0)
        return 0.05L;
    return *a;
}

// Callers must supply at least two values, since the variance divides by n - 1; nothing here
// checks it.
std::vector<IntervalEstimate> sixParameterEstimates(std::span<const double> values, Extended alpha) {
    const SampleMoments m = sampleMoments(values);
    const SixEstimates e = sixEstimates(m);
    const std::int64_t n = m.n;
    const auto N = static_cast<Extended>(n);
    const ChiSquarePair q = chiSquarePair(n - 1, alpha, n > kWilsonHilfertyAbove);
    const Extended z = NormalQuantile(1 - alpha / 2);

    const Extended K = e.cv / 100;
    // A CV above 100 % in absolute value gets no McKay interval: a mean of 2 with standard
    // deviation 3 gives K = 1.5 and the single point [1.5; 1.5].
    const Interval cv = std::fabs(K) > 1 ? Interval{K, K} : cvInterval(K, n, q);

    const Extended se1 = n < 3 ? 0 : std::sqrt(6 * (N - 2) / ((N + 1) * (N + 3)));
    const Extended se2 =
        n < 4 ? 0 : std::sqrt(24 * N * (N - 2) * (N - 3) / ((N + 1) * (N + 1) * (N + 3) * (N + 5)));
    // A normal sample's expected kurtosis is 3 - 6/(n + 1), so the centre is shifted up by that
    // bias: 0.5 for n = 11.
    const Extended kurtosisCentre = e.kurtosis + 6 / (N + 1);

    // sixParameterText pairs these entries with its labels by position, so both orders must change
    // together.
    return {
        {"media", e.mean, n, alpha, meanInterval(e.mean, e.variance, n, alpha)},
        {"variancia", e.variance, n, alpha, varianceInterval(e.variance, n, q)},
        {"desvio", e.standardDeviation, n, alpha, standardDeviationInterval(e.standardDeviation, n, q)},
        {"cv", K, n, alpha, cv},
        {"assimetria", e.skewness, n, alpha, {e.skewness - z * se1, e.skewness + z * se1}},
        {"curtose", e.kurtosis, n, alpha, {kurtosisCentre - z * se2, kurtosisCentre + z * se2}},
    };
}

namespace {

std::string sixParameterText(const std::vector<IntervalEstimate>& estimates) {
    static constexpr std::array<const char*, 6> kLabels = {
        kLabelMean, kLabelVariance, kLabelStandardDeviation, kLabelCv, kLabelSkewness, kLabelKurtosis};
    std::string r = "    Estimação dos principais parâmetros \r\n";
    r += Rule(80, '_') + "\r\n";
    for (std::size_t i = 0; i < estimates.size() && i < kLabels.size(); ++i) {
        const IntervalEstimate& e = estimates[i];
        r += intervalBlock(kLabels[i], e.estimate, e.n, e.alpha, e.ci);
    }
    r += Rule(80, '_') + "\r\n";
    return r;
}

} // namespace

std::string sixParameterReport(std::span<const double> values, Extended alpha) {
    return sixParameterText(sixParameterEstimates(values, alpha));
}

bool estimateSixParameters(std::span<const double> values, Extended alpha, Interaction& ui,
                           ReportDocument& startup, EstimationResult* result) {
    if (values.size() < 2) {
        ui.warning("O valor deve n ser > 1");
        return false;
    }
    std::vector<IntervalEstimate> estimates = sixParameterEstimates(values, alpha);
    startup.append(sixParameterText(estimates));
    // Replaces earlier intervals rather than adding to them. The move has to follow the append,
    // which still reads the list.
    if (result != nullptr)
        result->intervals = std::move(estimates);
    return true;
}

} // namespace kolpex
