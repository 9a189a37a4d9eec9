/*
 * Formats estimates and their confidence limits as fixed-width report text. Each builder returns a
 * complete block with CRLF line ends and leaves the appending to its caller. The single-parameter
 * blocks receive an interval already computed, while the difference block calls the two-sample
 * functions itself for every number it prints.
 */
#include "estimation/EstimationBlocks.h"

#include "core/ReportFormat.h"
#include "estimation/TwoSampleBlocks.h"

namespace kolpex {

namespace {

// Shared by all blocks, so the limits keep one width and six decimals everywhere.
std::string limitsLine(const Interval& ci) {
    return "[" + Fixed(ci.lower, 16, 6) + "; " + Fixed(ci.upper, 16, 6) + "]\r\n";
}

} // namespace

std::string intervalBlock(const char* label, Extended estimate, std::int64_t n, Extended alpha,
                          const Interval& ci) {
    const std::string rule = Rule() + "\r\n";
    std::string b = rule;
    b += label + Fixed(estimate, 16, 6) + "\r\n";
    b += "Tamanho da amostra:    " + Int(n, 16) + "\r\n";
    // Alpha is a fraction and the line shows the confidence as a percentage: 0.05 prints as 95.00.
    b += "Coeficiente de Confiança (%): " + Fixed(100 * (1 - alpha), 12, 2) + "\r\n";
    b += "Intervalo de confiança: [LI; LS]\r\n";
    b += limitsLine(ci);
    b += rule;
    return b;
}

std::string proportionBlock(ProportionMethod m, std::int32_t y, std::int32_t n, Extended alpha,
                            const Interval& ci) {
    const std::string rule = Rule() + "\r\n";
    std::string b = rule + proportionMethodName(m) + "\r\n" + rule;
    b += "Tamanho da amostra:    " + Int(n, 16) + "\r\n";
    b += "Número de sucessos(y): " + Int(y, 16) + "\r\n";
    // Without the cast this would be an integer division, and 7 successes in 20 would print 0
    // instead of 0.35. n must not be zero.
    b += "Estimativa por ponto:  " + Fixed(static_cast<Extended>(y) / n, 16, 8) + "\r\n";
    b += "Coeficiente de Confiança(%):" + Fixed(100 * (1 - alpha), 11, 2) + "\r\n";
    b += "Intervalo de confiança: [LI; LS]\r\n";
    b += limitsLine(ci);
    b += rule;
    return b;
}

// Both situations are printed whatever the variance-ratio test concludes; the reader picks the one
// that applies. The estimate, confidence and heading strings are built once because they are the
// same in both.
std::string differenceEstimationBlock(const TwoSamples& s, Extended alpha) {
    const std::string rule = Rule() + "\r\n";
    const std::string estimate = "Estimativa por ponto de m1-m2: " + Fixed(s.mean1 - s.mean2, 14, 5) + "\r\n";
    const std::string confidence = "Coeficiente de confiança: " + Fixed(100 * (1 - alpha), 12, 5) + "\r\n";
    const std::string head = "Intervalo de confiança para m1-m2: [LI; LS]\r\n";

    std::string b = sampleStatisticsBlock(s) + varianceRatioBlock(varianceRatioTest(s));
    b += "Situação em que as variâncias são consideradas homogêneas\r\n" + rule;
    b += estimate;
    b += "Variância combinada (pooled): " + Fixed(pooledVariance(s), 14, 6) + "\r\n";
    b += "Graus de liberdade: " + Int(pooledDegreesOfFreedom(s), 14) + "\r\n";
    b += confidence + head + limitsLine(pooledDifferenceInterval(s, alpha)) + rule;
    b += "Situação em que as variâncias não são consideradas homogêneas\r\n" + rule;
    b += estimate;
    // Welch's degrees of freedom are fractional, hence four decimals here against an integer in
    // the pooled part.
    b += "Graus de liberdade: " + Fixed(welchDegreesOfFreedom(s), 14, 4) + "\r\n";
    b += confidence + head + limitsLine(welchDifferenceInterval(s, alpha)) + rule;
    return b;
}

} // namespace kolpex
