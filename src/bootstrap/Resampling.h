#pragma once

#include "bootstrap/BlockRandom.h"
#include "bootstrap/OneWayAnalysis.h"

#include <span>
#include <vector>

namespace kolpex {

// One bootstrap sample under the hypothesis of equal treatments: each of the N values is drawn by
// choosing a treatment at random, then one of its values, so every treatment has the same chance
// whatever its size. The sample keeps the data's shape.
inline void resampleUnderNull(const OneWayData& data, Extended* sample, BlockRandom& random) {
    const auto t = static_cast<std::uint32_t>(data.treatments());
    const std::int32_t total = data.total();
    const Extended* values = data.values.data();
    const std::int32_t* offset = data.offset.data();
    const std::int32_t* size = data.size.data();
    for (std::int32_t k = 0; k < total; ++k) {
        const std::uint32_t u = random.index(t);
        sample[k] =
            values[offset[u] + static_cast<std::int32_t>(random.index(static_cast<std::uint32_t>(size[u])))];
    }
}

// The buffers one thread needs for a resample: allocated once per response.
struct SampleBuffers {
    std::vector<Extended> sample, means, variances;
    OneWayFit fit;

    explicit SampleBuffers(const OneWayData& data)
        : sample(static_cast<std::size_t>(data.total())), means(static_cast<std::size_t>(data.treatments())),
          variances(static_cast<std::size_t>(data.treatments())) {}

    // Draws a sample and fits it; the caller reads fit, means.
    void drawAndFit(const OneWayData& data, BlockRandom& random) {
        resampleUnderNull(data, sample.data(), random);
        fitOneWay(sample.data(), data, means.data(), variances.data(), false, fit);
    }
};

// The bootstrap quantile at 1 - alpha of `values` (reordered in place): with h = floor(B(1 - alpha))
// and d its fraction, (1 - d) x(h) + d x(h + 1), where x(0) is 0 and positions count from 1.
Extended bootstrapQuantile(std::span<Extended> values, Extended alpha);

} // namespace kolpex
