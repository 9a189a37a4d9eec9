#pragma once

#include "core/Extended.h"

#include <optional>

namespace kolpex {

inline constexpr const char* kIllegalTermMessage =
    "Tentativa de aplicar um termo de regressão \rindevido aos valores de X - operação ilegal\r"
    "Certifique-se dos valores de X e do modelo que está tentando ajustar";

// The report label of regressor `code` (1..24); any other code stands for X.
const char* LevelTermLabel(int code);

// f(x) for regressor `code` (any other code is X), angles in radians. Empty when the evaluation is
// illegal: a logarithm or root outside its domain, a division by zero or an overflow.
std::optional<Extended> EvaluateLevelTerm(int code, Extended x);

} // namespace kolpex
