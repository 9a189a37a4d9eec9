#pragma once

#include "anova/ContrastCheck.h"

// The texts the follow-up analyses show, exactly as the user sees them.
namespace kolpex::followup_msg {

inline constexpr const char* kDataProblem = "Algum problema foi detectado com os seus dados!\rIsso pode "
                                            "causar erros (somas de quadrados negativas), na "
                                            "ANAVA!";

// Contrast dialog (the texts of the coefficient check are with the check, anova/ContrastCheck.h).
inline constexpr const char* kErrorsFound = "Erros foram encontrados!";
// "Finalizar" with a list that is not a contrast: the list stays for the correction.
inline constexpr const char* kCorrectBeforeFinishing =
    "Erros foram encontrados!\rCorrija o contraste, ou esvazie a lista com Limpar, antes de Finalizar.";
// A coefficient typed for the level shown after the prefix that is not a number.
inline constexpr const char* kBadCoefficientPrefix = "Coeficiente do nível ";
inline constexpr const char* kContrastDropped =
    "Aviso: ERROS foram encontrados!\rNada foi feito para esse contraste!";

} // namespace kolpex::followup_msg
