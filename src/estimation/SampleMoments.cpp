/*
 * Reduces a sample to its central moments in two passes, from which sixEstimates derives the
 * reported statistics.
 */
#include "estimation/SampleMoments.h"

#include <cmath>

namespace kolpex {

SampleMoments sampleMoments(std::span<const double> values) {
    SampleMoments m;
    for (const double v : values) {
        ++m.n;
        const Extended i = static_cast<Extended>(m.n);
        const Extended delta = v - m.mean;
        // Uses the mean before this value, so it must precede the mean's update. For 2 and 4, the
        // second step has delta = 2 and adds 4 * 1/2 = 2; the mean then becomes 3.
        m.M2 += delta * delta * (i - 1) / i;
        m.mean += delta / i;
    }
    // An empty sample returns zeros instead of dividing by n.
    if (m.n == 0)
        return m;
    Extended s3 = 0;
    Extended s4 = 0;
    for (const double v : values) {
        const Extended d = v - m.mean;
        const Extended d2 = d * d;
        s3 += d2 * d;
        s4 += d2 * d2;
    }
    const auto N = static_cast<Extended>(m.n);
    m.M3 = s3 / N;
    m.M4 = s4 / N;
    return m;
}

SixEstimates sixEstimates(const SampleMoments& m) {
    SixEstimates e;
    const auto N = static_cast<Extended>(m.n);
    e.mean = m.mean;
    e.variance = m.M2 / (N - 1);
    e.standardDeviation = std::sqrt(e.variance);
    e.cv = m.mean == 0 ? 0 : 100 * e.standardDeviation / m.mean;
    if (m.M2 != 0) {
        const Extended m2 = m.M2 / N;
        e.skewness = m.M3 / std::pow(m2, 1.5L);
        e.kurtosis = m.M4 / (m2 * m2);
    }
    return e;
}

} // namespace kolpex
