#include "core/Random.h"

#include <chrono>

namespace kolpex {

void Random::seedFromClock() {
    engine_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

std::int64_t Random::integer(std::int64_t n) {
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<std::int64_t>(0, n - 1)(engine_);
}

// The top 53 bits scaled by 2^-53: never 1.0, unlike some generate_canonical builds.
double Random::real() {
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

Random& processRandom() {
    static Random generator;
    return generator;
}

} // namespace kolpex
