#include "bootstrap/Resampling.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

Extended bootstrapQuantile(std::span<Extended> values, Extended alpha) {
    const std::size_t count = values.size();
    const Extended position = static_cast<Extended>(count) * (1 - alpha);
    const Extended whole = std::floor(position);
    const Extended d = position - whole;
    const auto h = static_cast<std::size_t>(whole);
    // Only the order statistics h and h + 1 are needed: a selection finds them in linear time, where
    // sorting every draw would cost B log B on one thread after the resamples. They are the same
    // values a sort puts at those positions.
    Extended low = 0;
    std::size_t lowPosition = 0; // 1-based position `low` came from, 0 for the x(0) = 0 below the draws
    if (h > 0 && count > 0) {
        lowPosition = std::min(h, count);
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(lowPosition - 1),
                         values.end());
        low = values[lowPosition - 1];
    }
    if (d == 0)
        return low;
    Extended high = low;
    if (h + 1 <= count && count > 0) {
        // Every draw after position `lowPosition` is at or above x(h): x(h + 1) is the smallest of them.
        if (lowPosition == 0)
            high = *std::min_element(values.begin(), values.end());
        else
            high = *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(lowPosition), values.end());
    }
    return (1 - d) * low + d * high;
}

} // namespace kolpex
