#pragma once

// The texts the follow-up analyses show, exactly as the user sees them.
namespace kolpex::followup_msg {

inline constexpr const char* kDataProblem = "Algum problema foi detectado com os seus dados!\rIsso pode "
                                            "causar erros (somas de quadrados negativas), na "
                                            "ANAVA!";

} // namespace kolpex::followup_msg
