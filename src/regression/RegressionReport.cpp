#include "regression/RegressionReport.h"

#include "core/ReportFormat.h"
#include "numeric/Distributions.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

constexpr const char* kEnd = "\r\n";

std::string rule() {
    return Rule() + kEnd;
}

std::string sumOfSquares(Extended x) {
    return x > 1e9L || x < 1e-9L ? Sci(x, 18) : Fixed(x, 18, 9);
}

std::string meanSquare(Extended x) {
    return x > 1e9L || x < 1e-9L ? Sci(x, 17) : Fixed(x, 17, 8);
}

std::string termF(Extended f) {
    return f >= 1e6L || f <= 1e-6L ? Sci(f, 10) : Fixed(f, 10, 4);
}

// The printed value, or "indefinido" in its place when the statistic has none.
std::string summaryValue(const std::optional<Extended>& x) {
    return x ? Fixed(*x, 18, 8) : std::string(8, ' ') + "indefinido";
}

std::int32_t df(std::int64_t e) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(e, 2147483647));
}

std::string anovaHeader() {
    return std::string("FV                  ") + " " + "  GL" + " " + "                SQ" + " " +
           "               QM" + " " + "        Fc" + " " + " Pr>Fc" + kEnd;
}

std::string termTable(const RegressionFit& fit, const ModelSummary& s, const char* title, bool sequential) {
    std::string out = rule() + kEnd + title + kEnd + Rule() + "\r\n\r\n\r\n\r\n" + anovaHeader() + rule();
    const std::vector<TermSumOfSquares> lines = termSumsOfSquares(fit, s, sequential);
    for (int j = 1; j <= fit.k(); ++j) {
        const TermSumOfSquares& t = lines[static_cast<std::size_t>(j - 1)];
        out += "b              (" + Int(j, 3) + ") " + Int(t.df, 4) + " " + sumOfSquares(t.ss) + " " +
               meanSquare(t.ss) + " " + termF(t.f) + " " + Fixed(t.probability, 6, 4) + " " + kEnd;
    }
    return out;
}

// Five columns to a line; `continuation` starts the lines after every fifth element of a row.
std::string matrixBlock(const RegressionFit& fit, const char* title, bool inverse) {
    const int size = fit.k() + 1;
    const std::string continuation = inverse ? "" : "   ";
    std::string out = rule() + kEnd + title + kEnd + rule() + kEnd;
    std::string line = "   ";
    int inLine = 0;
    for (int c = 1; c <= size; ++c) {
        line += " b       (" + Int(c - 1, 3) + ")";
        if (++inLine == 5) {
            out += line + kEnd;
            line = "   ";
            inLine = 0;
        } else {
            line += " ";
        }
    }
    if (inLine > 0)
        out += line + kEnd;
    for (int r = 1; r <= size; ++r) {
        line = "b" + Int(r - 1, 2);
        inLine = 0;
        for (int c = 1; c <= size; ++c) {
            const Extended x =
                inverse ? fit.working(std::min(r, c) - 1, std::max(r, c) - 1) : fit.raw(r - 1, c - 1);
            const Extended ax = std::fabs(x);
            line += (ax > 1e7L || ax < 1e-6L ? Sci(x, 14) : Fixed(x, 14, 5)) + " ";
            if (++inLine == 5) {
                out += line + kEnd + kEnd;
                line = continuation;
                inLine = 0;
            }
        }
        out += line + kEnd + kEnd;
    }
    return out;
}

std::string observedFormat(Extended y, int w, int d, Extended large) {
    const Extended a = std::fabs(y);
    return a >= large || a <= 1e-6L ? Sci(y, w) : Fixed(y, w, d);
}

} // namespace

Extended termProbability(Extended f, std::int64_t e) {
    if (f <= 0)
        f = 1e-9L;
    if (e <= 0)
        return e == 0 ? 1e-4L : 1;
    return f >= 1e8L ? 1e-8L : 1 - FCdf(1, df(e), f);
}

std::vector<TermSumOfSquares> termSumsOfSquares(const RegressionFit& fit, const ModelSummary& s,
                                                bool sequential) {
    std::vector<TermSumOfSquares> lines;
    for (int j = 1; j <= fit.k(); ++j) {
        TermSumOfSquares t;
        t.df = fit.aliased(j) ? 0 : 1;
        t.ss = sequential ? fit.ss(j - 1) - fit.ss(j) : partialSumOfSquares(fit, j);
        t.f = t.ss / s.mse;
        t.probability = termProbability(t.f, fit.e());
        lines.push_back(t);
    }
    return lines;
}

Extended partialSumOfSquares(const RegressionFit& fit, int j) {
    if (fit.aliased(j))
        return 0;
    const Extended b = fit.coefficient(j);
    return b * b / fit.inverse(j, j);
}

ModelSummary summarize(const RegressionFit& fit, const ReportConstants& constants) {
    ModelSummary s;
    const int k = fit.k();
    const std::int64_t e = fit.e();
    const int p = fit.p();
    s.ss0 = fit.ss(0);
    s.sse = fit.ss(k);
    s.ssm = s.ss0 - s.sse;
    s.msm = p < 1 ? Extended{0} : s.ssm / p;
    s.mse = e < 1 ? constants.mseWithoutErrorDf : s.sse / static_cast<Extended>(e);
    if (!(s.mse > 0))
        s.mse = constants.mseNotPositive;
    s.f = s.msm / s.mse;
    const Extended f = s.f <= 0 ? Extended{1e-9L} : s.f;
    if (p < 1 || e < 1)
        s.probability = p == 0 ? Extended{1} : Extended{1e-4L};
    else
        s.probability = f >= 1e8L ? Extended{1e-8L} : 1 - FCdf(p, df(e), f);
    s.mean = fit.mean(k + 1);
    s.rootMse = std::sqrt(s.mse);
    s.r2 = s.ss0 == 0 ? Extended{0} : s.ssm / s.ss0;
    if (e > 0)
        s.adjustedR2 = 1 - static_cast<Extended>(fit.n() - 1) / static_cast<Extended>(e) * (1 - s.r2);
    if (s.mean != 0)
        s.cv = 100 * s.rootMse / s.mean;
    s.uncorrectedTotal = fit.raw(k + 1, k + 1);
    return s;
}

std::string responseBlock(const std::string& response, const std::vector<std::string>& typedTerms,
                          std::int64_t used, std::int64_t leftOut) {
    std::string out = rule() + "Variável analisada: " + response + kEnd + rule() +
                      "    Variáveis do modelo e codificação usada " + kEnd + rule();
    for (std::size_t j = 0; j < typedTerms.size(); ++j)
        out += "b(" + Int(static_cast<std::int64_t>(j + 1), 3) + "): " + typedTerms[j] + kEnd;
    out += std::string("Observações usadas: ") + std::to_string(used) + kEnd;
    out += std::string("Observações deixadas de fora (valores em falta): ") + std::to_string(leftOut) + kEnd;
    return out;
}

std::string analysisOfVarianceBlock(const RegressionFit& fit, const ModelSummary& s) {
    const std::string fModel = s.f >= 1e10L ? Sci(s.f, 10) : Fixed(s.f, 10, 4);
    std::string out = std::string(kEnd) + kEnd + rule() + "Análise de variância " + kEnd + Rule() +
                      "\r\n\r\n\r\n\r\n" + anovaHeader() + rule();
    out += "Modelo               " + Int(fit.p(), 4) + " " + sumOfSquares(s.ssm) + " " + meanSquare(s.msm) +
           " " + fModel + " " + Fixed(s.probability, 6, 4) + " " + kEnd;
    out += "Erro                 " + Int(fit.e(), 4) + " " + sumOfSquares(s.sse) + " " + meanSquare(s.mse) +
           " " + kEnd;
    out += rule();
    out += "Total corrigido      " + Int(fit.n() - 1, 4) + " " + sumOfSquares(s.ss0) + " " + kEnd + kEnd;
    out += "Total não corrigido  " + General(s.uncorrectedTotal) + kEnd + rule();
    out += "Média        " + Fixed(s.mean, 18, 8) + "    " + "Raiz do QME  " + Fixed(s.rootMse, 18, 8) + kEnd;
    out +=
        "R^2          " + Fixed(s.r2, 18, 8) + "    " + "R^2 ajustado " + summaryValue(s.adjustedR2) + kEnd;
    out += "C.V.(%)      " + summaryValue(s.cv) + "    " + kEnd + rule() + kEnd;
    return out;
}

std::string sequentialBlock(const RegressionFit& fit, const ModelSummary& s) {
    return termTable(fit, s, "Análise de variância seqüencial (Tipo I)", true);
}

std::string partialBlock(const RegressionFit& fit, const ModelSummary& s) {
    return termTable(fit, s, "Análise de variância parcial (Tipo II)", false);
}

std::vector<ParameterEstimate> parameterEstimates(const RegressionFit& fit, const ModelSummary& s,
                                                  const ReportConstants& constants) {
    std::vector<ParameterEstimate> estimates;
    for (int j = 0; j <= fit.k(); ++j) {
        ParameterEstimate e;
        e.aliased = fit.aliased(j);
        e.b = fit.coefficient(j);
        e.se = e.aliased ? constants.aliasedStandardError : std::sqrt(fit.inverse(j, j) * s.mse);
        e.t = e.aliased ? Extended{0} : e.b / e.se;
        e.probability = 1e-4L;
        if (fit.e() > 0)
            e.probability =
                std::fabs(e.t) >= 1e8L ? Extended{1e-8L} : 2 * (1 - StudentTCdf(df(fit.e()), std::fabs(e.t)));
        estimates.push_back(e);
    }
    return estimates;
}

std::string estimatesBlock(const RegressionFit& fit, const ModelSummary& s,
                           const ReportConstants& constants) {
    std::string out = rule() + kEnd + "                     Estimativas dos parâmetros" + kEnd + rule();
    out += std::string("            ") + " " + "  " + " " + "      Estimativa dos   " + " " +
           "               " + " " + "     t para H0:    " + " " + "      " + kEnd;
    out += std::string("Variável    ") + " " + "GL" + " " + "       parâmetros     " + " " + "           EP" +
           " " + "     parâmetro = 0 " + " " + " Pr>|t|" + kEnd + rule();
    const std::vector<ParameterEstimate> estimates = parameterEstimates(fit, s, constants);
    for (int j = 0; j <= fit.k(); ++j) {
        const auto& [aliased, b, se, t, probability] = estimates[static_cast<std::size_t>(j)];
        const std::string bText = std::fabs(b) <= 1e-10L ? Sci(b, 20) : Fixed(b, 20, 11);
        const std::string seText = se <= 1e-8L ? Sci(se, 15) : Fixed(se, 15, 9);
        const std::string tText = std::fabs(t) > 1e8L || std::fabs(t) < 1e-9L ? Sci(t, 18) : Fixed(t, 18, 9);
        out += "b      (" + Int(j, 3) + ") " + Int(aliased ? 0 : 1, 2) + " " + bText + " " + seText + " " +
               tText + " " + Fixed(probability, 8, 4) + " " + kEnd;
    }
    return out;
}

std::string partialR2Block(const RegressionFit& fit, const ModelSummary& s) {
    std::string out =
        rule() + kEnd + "           R^2 paciais e semi parciais tipo I e tipo II" + kEnd + rule();
    out += std::string("           ") + "   R^2 Parcial  " + " " + "R^2 semi Parcial" + " " +
           "   R^2 Parcial  " + " " + "R^2 Semi Parcial" + " " + kEnd;
    out += std::string("Variável   ") + "      tipo I    " + " " + "      tipo I    " + " " +
           "      tipo II   " + " " + "      tipo II   " + " " + kEnd + rule();
    for (int j = 1; j <= fit.k(); ++j) {
        Extended partialI = 0, semiI = 0, partialII = 0, semiII = 0;
        if (!fit.aliased(j)) {
            const Extended ssI = fit.ss(j - 1) - fit.ss(j);
            const Extended ssII = partialSumOfSquares(fit, j);
            partialI = fit.ss(j - 1) == 0 ? Extended{0} : ssI / fit.ss(j - 1);
            semiI = s.ss0 <= 0 ? Extended{0} : ssI / s.ss0;
            partialII = ssII + s.sse == 0 ? Extended{0} : ssII / (ssII + s.sse);
            semiII = s.ss0 == 0 ? Extended{0} : ssII / s.ss0;
        }
        out += "b     (" + Int(j, 3) + ") " + Fixed(partialI, 16, 11) + " " + Fixed(semiI, 16, 11) + " " +
               Fixed(partialII, 16, 11) + " " + Fixed(semiII, 16, 11) + kEnd;
    }
    return out;
}

std::string crossProductBlock(const RegressionFit& fit) {
    return matrixBlock(fit, "  Matriz X'X  ", false);
}

std::string inverseBlock(const RegressionFit& fit) {
    return matrixBlock(fit, "  Matriz X'X inversa  ", true);
}

std::string standardizedBlock(const RegressionFit& fit) {
    std::string out =
        rule() + kEnd + "                     Estimativas dos parâmetros padronizados" + kEnd + rule();
    out += std::string("            ") + " " + "  " + " " + "  Estimativa dos coeficientes  " + kEnd;
    out += std::string("Variável    ") + " " + "GL" + " " + "    de regressão padronizados  " + kEnd + rule();
    const std::int64_t n = fit.n();
    const int y = fit.k() + 1;
    const Extended varY = n < 2 ? Extended{0} : fit.centred(y, y) / static_cast<Extended>(n - 1);
    for (int j = 1; j <= fit.k(); ++j) {
        const Extended varX = n < 2 ? Extended{0} : fit.centred(j, j) / static_cast<Extended>(n - 1);
        const Extended b = fit.coefficient(j);
        const Extended standardized = varX <= 0 || varY == 0 ? b : b * std::sqrt(varX / varY);
        out += "b      (" + Int(j, 3) + ") " + Int(fit.aliased(j) ? 0 : 1, 2) + " " +
               Fixed(standardized, 25, 11) + " " + kEnd;
    }
    return out + rule() + kEnd + kEnd;
}

std::string predictedBlock(const RegressionFit& fit, const ModelSummary& s, ModelRows& rows) {
    const int k = fit.k();
    std::string first = std::string("     ") + "                 " + " " + "               " + " " +
                        "   Erro  padrão do " + " " + "               " + kEnd;
    first += std::string("Obs  ") + "  Valor observado" + " " + "  Valor predito" + " " +
             "    valor predito " + " " + "       Resíduos" + kEnd + rule() + kEnd;
    std::string second =
        rule() + kEnd + kEnd +
        "              LI 95% para          LS 95% para     Erro  padrão        Resíduos\r\n"
        "Obs        o valor predito       o valor predito   dos resíduos  estudentizados\r\n" +
        rule();
    // Without error degrees of freedom the interval has no quantile; its half-width is taken as 0.
    const Extended quantile = fit.e() > 0 ? StudentTQuantile(df(fit.e()), 0.975L) : Extended{0};
    std::vector<int> swept;
    for (int j = 1; j <= k; ++j)
        if (!fit.aliased(j))
            swept.push_back(j);
    std::vector<Extended> d(static_cast<std::size_t>(k + 1));
    const Extended meanY = fit.mean(k + 1);
    const Extended invN = 1 / static_cast<Extended>(fit.n());
    // ŷ and the leverage about the means: the same numbers as from the raw parameters, without the
    // cancellation of large offsets.
    rows.forEachBlock([&](const Extended* const* values, int count, const std::int64_t* tableRows) {
        for (int r = 0; r < count; ++r) {
            Extended predicted = meanY;
            for (const int j : swept) {
                d[static_cast<std::size_t>(j)] = values[j - 1][r] - fit.mean(j);
                predicted += fit.coefficient(j) * d[static_cast<std::size_t>(j)];
            }
            Extended h = invN;
            for (std::size_t a = 0; a < swept.size(); ++a) {
                const int i = swept[a];
                h += fit.inverse(i, i) * d[static_cast<std::size_t>(i)] * d[static_cast<std::size_t>(i)];
                for (std::size_t b = a + 1; b < swept.size(); ++b) {
                    const int j = swept[b];
                    h += 2 * fit.inverse(i, j) * d[static_cast<std::size_t>(i)] *
                         d[static_cast<std::size_t>(j)];
                }
            }
            const Extended observed = values[k][r];
            const Extended residual = observed - predicted;
            const Extended sePredicted = std::sqrt(std::max(Extended{0}, h * s.mse));
            const Extended seResidualSquared = (1 - h) * s.mse;
            const Extended seResidual = seResidualSquared > 0 ? std::sqrt(seResidualSquared) : Extended{0};
            const std::string obs = Int(tableRows[r] + 1, 4);
            first += obs + " " + observedFormat(observed, 16, 5, 1e9L) + " " + Fixed(predicted, 16, 5) + " " +
                     Fixed(sePredicted, 16, 5) + " " + observedFormat(residual, 15, 5, 1e9L) + kEnd;
            const Extended half = quantile * sePredicted;
            const std::string seText =
                seResidual >= 1e10L || seResidual <= 1e-6L ? Sci(seResidual, 16) : Fixed(seResidual, 16, 5);
            const std::string studentized =
                seResidual > 0 ? observedFormat(residual / seResidual, 17, 5, 1e9L) : Sci(residual, 17);
            second += obs + " " + observedFormat(predicted - half, 19, 7, 1e9L) + " " +
                      observedFormat(predicted + half, 19, 5, 1e9L) + " " + seText + " " + studentized + kEnd;
        }
    });
    return first + second + rule() + kEnd;
}

} // namespace kolpex
