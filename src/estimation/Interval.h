#pragma once

#include "core/Extended.h"

namespace kolpex {

// A confidence interval [lower; upper].
struct Interval {
    Extended lower = 0;
    Extended upper = 0;
};

} // namespace kolpex
