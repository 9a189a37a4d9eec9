#pragma once

#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "estimation/DifferenceOfMeans.h"
#include "estimation/EstimationResults.h"

#include <array>
#include <string>

namespace kolpex {

// The parameters of the estimation dialog, in its order.
enum class EstimationParameter {
    Mean,
    Proportion,
    Variance,
    StandardDeviation,
    CoefficientOfVariation,
    DifferenceOfMeans
};

// The title line the keyboard dialog writes when it opens ("Estimação de médias", ...).
const char* estimationTitle(EstimationParameter p);

// The texts of the keyboard dialog's boxes Ed_par1 ... Ed_par7; which boxes a parameter uses, and
// in what order, is its table of boxes (mean: mean, n, alpha, variance; proportion: y, n, alpha;
// variance, standard deviation, CV: estimate, n, alpha; difference: mean 1, n1, mean 2, n2,
// variance 1, variance 2, alpha).
using EstimationBoxes = std::array<std::string, 7>;

// The keyboard dialog's activation: the start-up report window is emptied and receives the title.
void beginKeyboardEstimation(EstimationParameter p, ReportDocument& startup);

// "Calcular": checks the boxes, computes and appends one report block to the start-up report
// window. False when the input was refused (its messages shown). `result`, when given, receives the
// numbers of the block.
bool calculateKeyboardEstimation(EstimationParameter p, const EstimationBoxes& boxes, Interaction& ui,
                                 ReportDocument& startup, EstimationResult* result = nullptr);

// The difference-of-means estimation from values already in hand (the file path computes them
// exactly rather than through the boxes' text). Refuses sizes below 2, variances not above 0 and
// alpha outside (0, 1) with its message.
bool estimateDifferenceOfMeans(const TwoSamples& s, Extended alpha, Interaction& ui, ReportDocument& startup,
                               EstimationResult* result = nullptr);

inline constexpr const char* kDifferenceRefused = "Valores inválidos de médias, variâncias, n1, n2...";

} // namespace kolpex
