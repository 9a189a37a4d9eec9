#include "anova/Transformation.h"

#include <array>
#include <cmath>

namespace kolpex {

namespace {

struct TransformationText {
    std::string_view caption;
    std::string_view label;
};

constexpr std::array<TransformationText, kTransformationCodeCount> kTexts = {{
    {"Nenhuma", "Variável sem transformação ( Y )"},
    {"X^0.5", "Raiz quadrada - SQRT ( Y )"},
    {"( X + 0.5 ) ^ 0.5", "Raiz quadrada de Y + 0.5 - SQRT ( Y + 0.5 )"},
    {"( X + 1 ) ^ 0.5", "Raiz quadrada de Y + 1.0 - SQRT ( Y + 1.0 )"},
    {"Log (  X )", "Logarítmo base 10 de Y  - Log10 ( Y )"},
    {"Ln ( X )", "Logarítmo neperiano de Y  - Ln( Y )"},
}};

const TransformationText& textOf(Transformation t) {
    return kTexts[static_cast<std::size_t>(t)];
}

} // namespace

std::string_view transformationCaption(Transformation t) {
    return textOf(t).caption;
}

std::string_view transformationLabel(Transformation t) {
    return textOf(t).label;
}

std::optional<Transformation> transformationFromCode(int code) {
    if (code < 0 || code >= kTransformationCodeCount)
        return std::nullopt;
    return static_cast<Transformation>(code);
}

std::optional<Extended> transformValue(Transformation t, Extended y) {
    switch (t) {
    case Transformation::None:
        return y;
    case Transformation::Sqrt:
        if (!(y >= 0))
            return std::nullopt;
        return std::sqrt(y);
    case Transformation::SqrtPlusHalf:
        if (!(y + 0.5L >= 0))
            return std::nullopt;
        return std::sqrt(y + 0.5L);
    case Transformation::SqrtPlusOne:
        if (!(y + 1.0L >= 0))
            return std::nullopt;
        return std::sqrt(y + 1.0L);
    case Transformation::Log10:
        if (!(y > 0))
            return std::nullopt;
        return std::log10(y);
    case Transformation::Ln:
        if (!(y > 0))
            return std::nullopt;
        return std::log(y);
    }
    return std::nullopt;
}

} // namespace kolpex
