/*
 * Works only through a distribution function F handed in by the caller, from which it derives the
 * probability of an event and the starting row of a table.
 */
#include "calculators/DiscreteEvent.h"

namespace kolpex {

const char* discreteEventText(DiscreteEvent e) {
    switch (e) {
    case DiscreteEvent::Equal:
        return "P ( Y = ";
    case DiscreteEvent::Greater:
        return "P ( Y > ";
    case DiscreteEvent::AtMost:
        return "P ( Y <= ";
    }
    return "";
}

Extended discreteEventProbability(const std::function<Extended(std::int64_t)>& F, std::int64_t y,
                                  DiscreteEvent e) {
    Extended p = 0;
    switch (e) {
    case DiscreteEvent::Equal:
        // F is not asked for y - 1 at y = 0, where that would be -1.
        p = y == 0 ? F(0) : F(y) - F(y - 1);
        break;
    case DiscreteEvent::Greater:
        p = 1 - F(y);
        break;
    case DiscreteEvent::AtMost:
        p = F(y);
        break;
    }
    return p < 0 ? 0 : p;
}

std::int64_t firstRowWorthWalking(const std::function<Extended(std::int64_t)>& F, std::int64_t last) {
    if (last <= 0 || F(0) != 0)
        return 0;
    // Invariant: F(lo) == 0; hi is the first y known to have F(y) > 0 (or last + 1).
    std::int64_t lo = 0;
    std::int64_t hi = last + 1;
    // With last = 10 and F first positive at 4, (lo, hi) goes (0, 11), (0, 5), (2, 5), (3, 5), (3,
    // 4) and 3 is returned.
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (F(mid) == 0)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

} // namespace kolpex
