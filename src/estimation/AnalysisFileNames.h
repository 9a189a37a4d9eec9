#pragma once
// The names an analysis file gives the estimation and test parameters, their boxes and the options
// of the estimation from a table: read by the batch runner, written by "Salvar análise…", so that a
// saved analysis always reads back.

#include "estimation/FileEstimation.h"
#include "estimation/HypothesisTest.h"
#include "estimation/KeyboardEstimation.h"

#include <array>
#include <span>
#include <string_view>

namespace kolpex {

// The boxes of a parameter, in the dialog's box order (the first name is box 1, ...).
inline constexpr std::string_view kMeanBoxNames[] = {"media", "n", "alpha", "variancia"};
inline constexpr std::string_view kProportionBoxNames[] = {"y", "n", "alpha"};
inline constexpr std::string_view kVarianceBoxNames[] = {"variancia", "n", "alpha"};
inline constexpr std::string_view kStandardDeviationBoxNames[] = {"desvio", "n", "alpha"};
inline constexpr std::string_view kCvBoxNames[] = {"cv", "n", "alpha"};
inline constexpr std::string_view kDifferenceBoxNames[] = {"media1",     "n1",         "media2", "n2",
                                                           "variancia1", "variancia2", "alpha"};

struct ParameterNames {
    std::string_view parameter;
    std::span<const std::string_view> boxes;
};

// By EstimationParameter.
inline constexpr std::array<ParameterNames, 6> kEstimationParameterNames = {{
    {"media", kMeanBoxNames},
    {"proporcao", kProportionBoxNames},
    {"variancia", kVarianceBoxNames},
    {"desvio", kStandardDeviationBoxNames},
    {"cv", kCvBoxNames},
    {"diferenca", kDifferenceBoxNames},
}};
static_assert(kEstimationParameterNames.size() ==
              static_cast<std::size_t>(EstimationParameter::DifferenceOfMeans) + 1);

// By HypothesisParameter: the boxes of the same estimation, and the hypothesised value.
inline constexpr std::array<ParameterNames, 4> kHypothesisParameterNames = {{
    {"media", kMeanBoxNames},
    {"proporcao", kProportionBoxNames},
    {"variancia", kVarianceBoxNames},
    {"diferenca", kDifferenceBoxNames},
}};
static_assert(kHypothesisParameterNames.size() ==
              static_cast<std::size_t>(HypothesisParameter::DifferenceOfMeans) + 1);
inline constexpr std::string_view kHypothesisValueName = "h0";

// The significance box, which opens with "0.05".
inline constexpr std::string_view kAlphaBoxName = "alpha";

// Where the estimation's data come from.
inline constexpr std::string_view kKeyboardInputName = "teclado";
inline constexpr std::string_view kFileInputName = "arquivo";

// By FileEstimationOption.
inline constexpr std::array<std::string_view, 2> kFileEstimationOptionNames = {"parametros", "diferenca"};
static_assert(kFileEstimationOptionNames.size() ==
              static_cast<std::size_t>(FileEstimationOption::Difference) + 1);

} // namespace kolpex
