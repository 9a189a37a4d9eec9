#pragma once

#include "core/Extended.h"

#include <optional>
#include <string>

namespace kolpex {

// Why a regression was not fitted: regressor `code` has no value at the level value `x` of the
// factor column `factor`.
std::string IllegalTermMessage(int code, Extended x, const std::string& factor);

// The report label of regressor `code` (1..24); any other code stands for X.
const char* LevelTermLabel(int code);

// f(x) for regressor `code` (any other code is X), angles in radians. Empty when the evaluation is
// illegal: a logarithm or root outside its domain, a division by zero or an overflow.
std::optional<Extended> EvaluateLevelTerm(int code, Extended x);

} // namespace kolpex
