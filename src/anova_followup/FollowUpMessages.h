#pragma once

// The texts the follow-up analyses show, exactly as the user sees them.
namespace kolpex::followup_msg {

inline constexpr const char* kDataProblem = "Algum problema foi detectado com os seus dados!\rIsso pode "
                                            "causar erros (somas de quadrados negativas), na "
                                            "ANAVA!";

// Contrast dialog.
inline constexpr const char* kCoefficientErrorPrefix = "Erro no coeficiente ";
inline constexpr const char* kNotAContrast = "Esse não é um contraste, pois não soma zero!";
inline constexpr const char* kErrorsFound = "Erros foram encontrados!";
inline constexpr const char* kContrastDropped =
    "Aviso: ERROS foram encontrados!\rNada foi feito para esse contraste!";

} // namespace kolpex::followup_msg
