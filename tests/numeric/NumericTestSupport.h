#pragma once

// Helpers shared by the numerical-library tests: error measures, a tracker of the worst error over
// a grid (printed so that the measured accuracy of every routine shows in the test log), and the
// probability grids the tests sweep.

#include "core/Extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace kolpex::test {

inline Extended relativeError(Extended value, Extended reference) {
    if (reference == 0)
        return std::fabs(value);
    return std::fabs((value - reference) / reference);
}

// The largest error seen over a grid, where it was seen, and a check against the tolerance the
// method promises. A not-a-number error counts as infinitely large.
class WorstError {
public:
    explicit WorstError(std::string name) : name_(std::move(name)) {}

    template <class... Where> void note(Extended error, const Where&... where) {
        const Extended e = std::isnan(error) ? INFINITY : std::fabs(error);
        if (e > worst_ || count_ == 0) {
            worst_ = e;
            std::ostringstream text;
            text.precision(12);
            ((text << where << ' '), ...);
            where_ = text.str();
        }
        ++count_;
    }

    Extended worst() const { return worst_; }

    // Prints the measured maximum and fails when it exceeds the tolerance.
    void expectAtMost(Extended tolerance) const {
        std::cout << "[ max error ] " << name_ << ": " << static_cast<double>(worst_) << " at ( " << where_
                  << ") over " << count_ << " points; tolerance " << static_cast<double>(tolerance) << '\n';
        EXPECT_GT(count_, 0) << name_;
        EXPECT_LE(worst_, tolerance) << name_ << " at " << where_;
    }

private:
    std::string name_;
    Extended worst_ = 0;
    std::string where_;
    long count_ = 0;
};

// Probabilities from 10^-decades to 1 - 10^-decades: both tails by decades and the middle by
// hundredths.
inline std::vector<Extended> probabilityGrid(int decades) {
    std::vector<Extended> grid;
    for (int k = decades; k >= 3; --k)
        grid.push_back(std::pow(10.0L, -k));
    for (int i = 1; i < 100; ++i)
        grid.push_back(i / 100.0L);
    for (int k = 3; k <= decades; ++k)
        grid.push_back(1.0L - std::pow(10.0L, -k));
    return grid;
}

} // namespace kolpex::test
