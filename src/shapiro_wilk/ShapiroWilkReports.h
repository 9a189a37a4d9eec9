#pragma once
// The texts of the three Shapiro-Wilk menu commands; the windows and the batch command write the
// same lines.

#include "core/Extended.h"

#include <optional>
#include <string>
#include <vector>

namespace kolpex {

class DataTable;
class Interaction;

// One line of "&Aplicar a uma amostra".
struct ShapiroWilkSampleLine {
    std::string variable;
    int n = 0;
    Extended w = 0;
    Extended pw = 0;
    std::string notComputed; // why W was not computed (then w and pw mean nothing); empty otherwise
};

// "&Aplicar a uma amostra": one line per chosen numeric column of the table, in table order. A
// missing cell is left out of the sample (n counts the values used). A column the routine refuses
// (fewer than 3 values, all values equal) says so on its line instead of W = 1 and Pr<W = 1. largeSample is
// set when some column had more than 5000 values (the caller shows the advice). A `record` also receives the
// lines.
std::string shapiroWilkSamplesReport(const DataTable& table, const std::vector<int>& columns,
                                     bool& largeSample, std::vector<ShapiroWilkSampleLine>* record = nullptr);

// "&Calcular a(i)" for sample size n.
std::string shapiroWilkCoefficientsReport(int n);

// Pr<W as "Calcular &probabilidade" prints it: a failed search's negative value becomes 1e-19.
Extended shapiroWilkProbabilityValue(int n, Extended w);

// "Calcular &probabilidade" for n and W (0 <= W <= 1; the caller refuses others with kWOutOfRange).
std::string shapiroWilkProbabilityReport(int n, Extended w);

// The three commands as the menu and the analysis files run them: each shows the advice for
// samples above 5000 values through `ui` and returns the report text. The coefficients refuse an n
// outside [2, kShapiroWilkMostCoefficients], the probability an n below 3 and a W outside [0, 1]
// (kWOutOfRange): the message goes to `ui` and nullopt comes back.
std::string runShapiroWilkSamples(Interaction& ui, const DataTable& table, const std::vector<int>& columns,
                                  std::vector<ShapiroWilkSampleLine>* record = nullptr);
std::optional<std::string> runShapiroWilkCoefficients(Interaction& ui, int n);
std::optional<std::string> runShapiroWilkProbability(Interaction& ui, int n, Extended w);

inline constexpr const char* kWOutOfRange = "Limite de W fora de faixa (0..1])";
// The coefficients list n div 2 lines; past this the list is no report anyone reads and only
// fills memory.
inline constexpr int kShapiroWilkMostCoefficients = 1000000;
inline constexpr const char* kCoefficientsFewN =
    "Tamanho da amostra (n) deve ser no mínimo 2 para os coeficientes a(i)";
inline constexpr const char* kCoefficientsManyN =
    "Tamanho da amostra (n) deve ser no máximo 1000000 para os coeficientes a(i)";
inline constexpr const char* kProbabilityFewN =
    "Tamanho da amostra (n) deve ser no mínimo 3 para a probabilidade do teste W";

} // namespace kolpex
