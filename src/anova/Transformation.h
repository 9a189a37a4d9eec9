#pragma once

#include "core/Extended.h"

#include <optional>
#include <string_view>

namespace kolpex {

// Transformations of a response. The codes are those the transformation dialog stores; None is
// analysis 1 of every response, the untransformed variable.
enum class Transformation : int {
    None = 0,
    Sqrt = 1,
    SqrtPlusHalf = 2,
    SqrtPlusOne = 3,
    Log10 = 4,
    Ln = 5,
};

inline constexpr int kTransformationCodeCount = 6;

// Caption of the choice in the transformation dialog ("Nenhuma", "X^0.5", ...).
std::string_view transformationCaption(Transformation t);

// Label printed in the heading of each table ("Variável sem transformação ( Y )", ...).
std::string_view transformationLabel(Transformation t);

// The transformation of code 0..5, or nullopt for any other code.
std::optional<Transformation> transformationFromCode(int code);

// The transformed value, or nullopt when y lies outside the transformation's domain
// (a negative value under a square root, a logarithm of a value that is not positive).
std::optional<Extended> transformValue(Transformation t, Extended y);

} // namespace kolpex
