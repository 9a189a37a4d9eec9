/*
 * Turns the typed boxes of an estimation dialog into confidence intervals and report text.
 * calculateKeyboardEstimation picks one of three helpers, which parse the boxes into optionals,
 * check them, compute, append to the start-up report and, when a result is given, record the same
 * numbers there. A refusal shows a message through ui and returns false before the report or the
 * result is touched. beginKeyboardEstimation empties the report, so it belongs before the first
 * calculation; later calculations add their blocks below the title.
 */
#include "estimation/KeyboardEstimation.h"

#include "core/TypedNumber.h"
#include "estimation/EstimationBlocks.h"
#include "estimation/ProportionIntervals.h"
#include "estimation/SingleSampleIntervals.h"

#include <cmath>
#include <optional>

namespace kolpex {

namespace {

constexpr const char* kBadEstimate = "Valor inválido para a estatística amostral";
constexpr const char* kBadSize = "Valor inválido para o tamanho da amostra";
constexpr const char* kBadAlpha = "Valor inválido para o nível de significância";
constexpr const char* kBadVariance = "Valor inválido para a variância amostral";
constexpr const char* kBadStandardDeviation = "Valor inválido para o desvio padrão amostral";
constexpr const char* kBadCv = "Valor do CV deve estar entre 0 e 1";
constexpr const char* kBadProportion = "Valores inválidos de y e/ou n e/ou nível de significância!";

// Both ends are excluded because the intervals take quantiles at 1 - alpha/2 and alpha/2: alpha =
// 0 would ask for the quantile at probability 1, which is infinite for Student's t. An unparsed
// box arrives as an empty optional and fails here too.
bool validAlpha(const std::optional<Extended>& a) {
    return a && *a > 0 && *a < 1;
}

// Two observations are the least that work: the intervals use n - 1 degrees of freedom and divide
// by quantities that vanish at n = 1.
bool validSize(const std::optional<std::int32_t>& n) {
    return n && *n > 1;
}

// These keys label the entries of result->intervals. Proportions take theirs from
// proportionMethodKey and the difference of means fills result->difference, so neither passes
// through here.
const char* parameterKey(EstimationParameter p) {
    switch (p) {
    case EstimationParameter::Mean:
        return "media";
    case EstimationParameter::Variance:
        return "variancia";
    case EstimationParameter::StandardDeviation:
        return "desvio";
    case EstimationParameter::CoefficientOfVariation:
        return "cv";
    default:
        return "";
    }
}

// Handles mean, variance, standard deviation and CV, which share boxes 0 to 2: estimate, n and
// alpha.
bool singleSample(EstimationParameter p, const EstimationBoxes& boxes, Interaction& ui,
                  ReportDocument& startup, EstimationResult* result) {
    const auto estimate = typedReal(boxes[0]);
    const auto n = typedInteger(boxes[1]);
    const auto alpha = typedReal(boxes[2]);
    // The three shared checks do not stop at the first failure, so one attempt can show up to
    // three messages. The checks inside the switch run after these pass, which is what makes
    // dereferencing the optionals valid there.
    bool refused = false;
    if (!estimate) {
        ui.error(kBadEstimate);
        refused = true;
    }
    if (!validSize(n)) {
        ui.error(kBadSize);
        refused = true;
    }
    if (!validAlpha(alpha)) {
        ui.error(kBadAlpha);
        refused = true;
    }
    if (refused)
        return false;

    const char* label = nullptr;
    Interval ci;
    switch (p) {
    case EstimationParameter::Mean: {
        // The mean is the one case that reads a fourth box. A variance of 0 is accepted and gives
        // an interval of zero width.
        const auto variance = typedReal(boxes[3]);
        if (!variance || *variance < 0) {
            ui.error(kBadVariance);
            return false;
        }
        label = kLabelMean;
        ci = meanInterval(*estimate, *variance, *n, *alpha);
        break;
    }
    // A negative variance or standard deviation has no interval: the limits would come out reversed.
    case EstimationParameter::Variance:
        if (*estimate < 0) {
            ui.error(kBadVariance);
            return false;
        }
        label = kLabelVariance;
        // The third argument of chiSquarePair is left at its default, so typed input uses the
        // iterative quantile whatever the sample size, unlike the file path.
        ci = varianceInterval(*estimate, *n, chiSquarePair(*n - 1, *alpha));
        break;
    case EstimationParameter::StandardDeviation:
        if (*estimate < 0) {
            ui.error(kBadStandardDeviation);
            return false;
        }
        label = kLabelStandardDeviation;
        ci = standardDeviationInterval(*estimate, *n, chiSquarePair(*n - 1, *alpha));
        break;
    case EstimationParameter::CoefficientOfVariation:
        // The CV is typed as a fraction: 0.15 stands for 15 %, and 15 is refused.
        if (*estimate <= 0 || *estimate >= 1) {
            ui.error(kBadCv);
            return false;
        }
        label = kLabelCv;
        ci = cvInterval(*estimate, *n, chiSquarePair(*n - 1, *alpha));
        break;
    // Proportion and DifferenceOfMeans are routed elsewhere by the caller; returning here keeps a
    // null label from reaching intervalBlock.
    default:
        return false;
    }
    startup.append(intervalBlock(label, *estimate, *n, *alpha, ci));
    // The entry is added to whatever the result already holds, so a result reused across calls
    // accumulates intervals.
    if (result != nullptr)
        result->intervals.push_back({parameterKey(p), *estimate, *n, *alpha, ci});
    return true;
}

bool proportion(const EstimationBoxes& boxes, Interaction& ui, ReportDocument& startup,
                EstimationResult* result) {
    const auto y = typedInteger(boxes[0]);
    const auto n = typedInteger(boxes[1]);
    const auto alpha = typedReal(boxes[2]);
    // The order matters: y and n are dereferenced in the comparison y > n, after the earlier terms
    // have established that both hold a value. y = 0 and y = n are accepted.
    if (!y || *y < 0 || !validSize(n) || *y > *n || !validAlpha(alpha)) {
        ui.error(kBadProportion);
        return false;
    }
    // The blocks of all methods are collected first and reach the report in a single append.
    std::string text;
    for (const ProportionMethod m : kProportionMethods) {
        const Interval ci = proportionInterval(m, *y, *n, *alpha);
        text += proportionBlock(m, *y, *n, *alpha, ci);
        // The cast forces a floating-point division: 3 successes in 8 trials are stored as 0.375,
        // where integer division would give 0.
        if (result != nullptr)
            result->intervals.push_back(
                {proportionMethodKey(m), static_cast<Extended>(*y) / *n, *n, *alpha, ci});
    }
    if (result != nullptr)
        result->successes = *y;
    startup.append(text);
    return true;
}

bool difference(const EstimationBoxes& boxes, Interaction& ui, ReportDocument& startup,
                EstimationResult* result) {
    const auto mean1 = typedReal(boxes[0]);
    const auto n1 = typedInteger(boxes[1]);
    const auto mean2 = typedReal(boxes[2]);
    const auto n2 = typedInteger(boxes[3]);
    const auto var1 = typedReal(boxes[4]);
    const auto var2 = typedReal(boxes[5]);
    const auto alpha = typedReal(boxes[6]);
    // Alpha has its own message and is checked first; missing numbers share one message. Ranges of
    // sizes and variances are left to estimateDifferenceOfMeans, which also serves callers that
    // have no boxes.
    if (!validAlpha(alpha)) {
        ui.error(kBadAlpha);
        return false;
    }
    if (!mean1 || !n1 || !mean2 || !n2 || !var1 || !var2) {
        ui.error(kDifferenceRefused);
        return false;
    }
    return estimateDifferenceOfMeans({*mean1, *n1, *mean2, *n2, *var1, *var2}, *alpha, ui, startup, result);
}

} // namespace

const char* estimationTitle(EstimationParameter p) {
    switch (p) {
    case EstimationParameter::Mean:
        return "Estimação de médias";
    case EstimationParameter::Proportion:
        return "Estimação de proporções";
    case EstimationParameter::Variance:
        return "Estimação de variâncias";
    case EstimationParameter::StandardDeviation:
        return "Estimação de desvio padrão";
    case EstimationParameter::CoefficientOfVariation:
        return "Estimação de Coeficientes de Variação (CV)";
    case EstimationParameter::DifferenceOfMeans:
        return "Estimação de diferenças de médias";
    }
    return "";
}

void beginKeyboardEstimation(EstimationParameter p, ReportDocument& startup) {
    startup.clear();
    startup.append(std::string(estimationTitle(p)) + "\r\n");
}

bool calculateKeyboardEstimation(EstimationParameter p, const EstimationBoxes& boxes, Interaction& ui,
                                 ReportDocument& startup, EstimationResult* result) {
    switch (p) {
    case EstimationParameter::Proportion:
        return proportion(boxes, ui, startup, result);
    case EstimationParameter::DifferenceOfMeans:
        return difference(boxes, ui, startup, result);
    default:
        return singleSample(p, boxes, ui, startup, result);
    }
}

bool estimateDifferenceOfMeans(const TwoSamples& s, Extended alpha, Interaction& ui, ReportDocument& startup,
                               EstimationResult* result) {
    // The variances and alpha are tested as !(x > 0) rather than x <= 0 because comparisons with
    // NaN are false: this form refuses a NaN that the other would let through. The means may have
    // any sign, so they are checked for finiteness instead.
    if (s.n1 <= 1 || s.n2 <= 1 || !(s.variance1 > 0) || !(s.variance2 > 0) || !(alpha > 0 && alpha < 1) ||
        !std::isfinite(s.mean1) || !std::isfinite(s.mean2)) {
        ui.error(kDifferenceRefused);
        return false;
    }
    startup.append(differenceEstimationBlock(s, alpha));
    if (result != nullptr)
        result->difference = differenceEstimate(s, alpha);
    return true;
}

} // namespace kolpex
