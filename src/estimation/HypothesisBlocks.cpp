/*
 * Lays out the text of the hypothesis tests, with labels padded so that the values line up in a
 * fixed-width font. The mean, proportion and variance blocks print a test result handed to them,
 * while the difference block runs its own tests from the samples. Each block ends its tests with
 * decisionLine, so the wording of the verdict is the same throughout. The functions return strings
 * and touch no report themselves.
 */
#include "estimation/HypothesisBlocks.h"

#include "core/ReportFormat.h"
#include "estimation/TwoSampleBlocks.h"

namespace kolpex {

namespace {

// A std::string rather than a literal, so that a literal label can be joined to it with +.
const std::string kEnd = "\r\n";

std::string underscores() {
    return Rule(80, '_') + kEnd;
}

// Eighteen characters wide, the same as the Int and Fixed fields for sizes and counts in the
// one-sample blocks, which keeps the column aligned.
std::string value(Extended x) {
    return Fixed(x, 18, 6);
}

std::string twoSidedNote() {
    return "Obs. Esse teste é bilateral!\r\n"
           "Para obter a significância do correspondente unilateral,\r\n"
           "divida o valor calculado do nível de significância por 2\r\n" +
           underscores();
}

} // namespace

// The level is a fraction and is shown as a percentage, so 0.05 prints as 5.00. The caller decides
// on rejection; this function only words it.
std::string decisionLine(bool rejected, Extended alpha) {
    const std::string level = Fixed(100 * alpha, 4, 2);
    if (rejected)
        return "Rejeita-se Ho ao nível de " + level + "%  de probabilidade" + kEnd;
    return "Não existe evidências para rejeitar Ho ao nível de " + level + "% de probabilidade" + kEnd;
}

std::string meanTestBlock(Extended mean, std::int32_t n, Extended variance, Extended m0, Extended alpha,
                          const TwoSidedTest& t) {
    std::string b = underscores() + twoSidedNote();
    b += "Tamanho da amostra:         " + Int(n, 18) + kEnd;
    b += "Média da amostra:           " + value(mean) + kEnd;
    b += "Variância da amostra:       " + value(variance) + kEnd;
    b += "Teste da  hipótese: Ho: m = " + value(m0) + kEnd;
    b += "t calculado: tc =           " + value(t.statistic) + kEnd;
    b += "Probabilidade:    P(t>|tc|)=" + value(t.p) + kEnd;
    b += decisionLine(rejects(t.p, alpha), alpha);
    b += underscores();
    return b;
}

std::string proportionTestBlock(std::int32_t y, std::int32_t n, Extended p0, Extended alpha,
                                const TwoSidedTest& t) {
    std::string b = underscores() + twoSidedNote();
    b += "Tamanho da amostra:         " + Int(n, 18) + kEnd;
    b += "Obs. Hipóteses testadas via aproximação normal" + kEnd;
    // The cast keeps the division from truncating to an integer; n must not be zero.
    b += "Proporção amostral:         " + value(static_cast<Extended>(y) / n) + kEnd;
    b += "Número de sucessos:         " + Fixed(y, 18, 0) + kEnd;
    b += "Teste da  hipótese: Ho: p = " + value(p0) + kEnd;
    b += "z calculado. zc =           " + value(t.statistic) + kEnd;
    b += "Probabilidade:    P(z>|zc|)=" + value(t.p) + kEnd;
    b += decisionLine(rejects(t.p, alpha), alpha);
    b += underscores();
    return b;
}

std::string varianceTestBlock(Extended variance, std::int32_t n, Extended sigma0, Extended alpha,
                              const VarianceTest& t) {
    std::string b = underscores();
    b += "Tamanho da amostra:         " + Int(n, 18) + kEnd;
    b += "Variância amostral:         " + value(variance) + kEnd;
    b += "Teste da  hipótese: Ho: V = " + value(sigma0) + kEnd;
    b += "Contra   Ha: V diferente de " + value(sigma0) + kEnd;
    b += "Qui-quadrado calculado: X2c=" + value(t.chiSquare) + kEnd;
    b += "Limite da região inferior de rejeição:" + value(t.lower) + kEnd;
    b += "Limite da região superior de rejeição:" + value(t.upper) + kEnd;
    // The verdict comes ready in the test result, since there is no probability to compare with
    // alpha as in the other blocks.
    b += decisionLine(t.rejected, alpha);
    b += underscores();
    return b;
}

// Prints the pooled and the Welch test one after the other, each with its own decision, so the two
// may disagree. The variance-ratio block above them informs the reader but does not select a test.
std::string differenceTestBlock(const TwoSamples& s, Extended d0, Extended alpha) {
    const std::string rule = Rule() + kEnd;
    const std::string estimate = "Estimativa por ponto de m1-m2: " + Fixed(s.mean1 - s.mean2, 14, 5) + kEnd;
    const std::string hypothesis = "Teste da  hipótese: Ho: m1-m2 = " + value(d0) + kEnd;
    // Run here from the same functions that the difference calculation in HypothesisTest.cpp uses
    // for its structured result, so text and numbers agree as long as both keep calling them.
    const TwoSidedTest pooled = pooledDifferenceTest(s, d0);
    const WelchTest welch = welchDifferenceTest(s, d0);

    std::string b = sampleStatisticsBlock(s) + varianceRatioBlock(varianceRatioTest(s));
    b += "Situação em que as variâncias são consideradas homogêneas" + kEnd + rule;
    b += estimate;
    b += "Variância combinada (pooled): " + Fixed(pooledVariance(s), 14, 6) + kEnd;
    b += "Graus de liberdade:    " + Int(pooledDegreesOfFreedom(s), 14) + kEnd;
    b += "Nível de significância: " + Fixed(100 * alpha, 12, 5) + "%" + kEnd;
    b += hypothesis;
    b += "t calculado: tc =           " + value(pooled.statistic) + kEnd;
    b += "Probabilidade:    P(t>|tc|)=" + value(pooled.p) + kEnd;
    b += decisionLine(rejects(pooled.p, alpha), alpha) + rule;
    b += "Situação em que as variâncias não são consideradas homogêneas" + kEnd + rule;
    b += estimate;
    // Shown without decimals because welchDifferenceTest looks up its probability with whole
    // degrees of freedom: 11.71 is tested as 12.
    b += "Graus de liberdade:    " + Fixed(welch.df, 14, 0) + kEnd;
    b += "Nível de significância:" + Fixed(100 * alpha, 12, 5) + kEnd;
    b += hypothesis;
    b += "t calculado: tc =           " + value(welch.test.statistic) + kEnd;
    b += "Probabilidade:    P(t>|tc|)=" + value(welch.test.p) + kEnd;
    b += decisionLine(rejects(welch.test.p, alpha), alpha) + rule;
    return b;
}

} // namespace kolpex
