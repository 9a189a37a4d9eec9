#include "anova_followup/Contrasts.h"

#include "anova_followup/FollowUpMessages.h"
#include "core/ReportFormat.h"
#include "core/Text.h"
#include "numeric/Distributions.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

const std::string kRule = Rule();

// Without error degrees of freedom the tests have no distribution: the probabilities take the
// substitute the analysis-of-variance table prints in that case (shown as zeros) and the Scheffé
// difference is 0, as the critical differences of the tests of means are.
constexpr Extended kNoProbability = 1e-6L;

// 1 - P(F <= f): the exact form above 1, the Peizer-Pratt approximation at or below it.
Extended upperF(std::int32_t df1, std::int32_t df2, Extended f) {
    if (df2 < 1)
        return kNoProbability;
    const Extended pr = f > 1 ? 1 - FCdf(df1, df2, f) : 1 - FCdfPeizerPratt(df1, df2, f);
    return std::isnan(pr) ? kNoProbability : pr;
}

Extended twoSidedT(std::int32_t df, Extended t) {
    if (df < 1)
        return kNoProbability;
    const Extended pr = 2 * (1 - StudentTCdf(df, std::fabs(t)));
    return std::isnan(pr) ? kNoProbability : pr;
}

} // namespace

Extended ContrastAlpha(Extended alpha) {
    return alpha > 0.5L || alpha <= 0 ? 0.05L : alpha;
}

ContrastResult ComputeContrast(const std::vector<Extended>& coefficients, const MeansTable& means, int levels,
                               const ErrorTerm& error, Extended alpha) {
    Extended sPlus = 0, qPlus = 0, yPlus = 0, sMinus = 0, qMinus = 0, yMinus = 0;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        const Extended c = coefficients[i];
        if (c == 0)
            continue;
        const Extended mean = means.levels.at(i).mean;
        if (c > 0) {
            sPlus += c;
            qPlus += c * c;
            yPlus += c * mean;
        } else {
            sMinus += -c;
            qMinus += c * c;
            yMinus += c * mean;
        }
    }
    ContrastResult r;
    r.positiveSum = sPlus;
    r.negativeSum = sMinus;
    r.estimate = yPlus / sPlus + yMinus / sMinus;
    const Extended w = qPlus / (sPlus * sPlus) + qMinus / (sMinus * sMinus);
    r.variance = w * error.ms / means.harmonicReplication;
    if (r.variance < 0)
        r.variance = 0;
    r.standardError = r.variance > 0 ? std::sqrt(r.variance) : 1e-8L;
    r.t = r.estimate / r.standardError;
    r.prT = twoSidedT(error.df, r.t);
    r.f = r.t * r.t;
    r.prF = upperF(1, error.df, r.f);
    const int numerator = levels - 1;
    if (error.df >= 1) {
        const Extended fCritical = FQuantile(numerator, error.df, 1 - alpha);
        r.scheffeDifference = std::sqrt(fCritical * numerator * r.variance);
    }
    // A zero variance takes the substitute standard error here too, instead of dividing by zero.
    const Extended scale = r.variance > 0 ? r.variance : r.standardError * r.standardError;
    const Extended j = r.estimate * r.estimate / (numerator * scale);
    r.prScheffe = upperF(numerator, error.df, j);
    return r;
}

std::string ContrastReport(int number, const std::string& column, const std::vector<std::string>& labels,
                           const std::vector<Extended>& coefficients, const ContrastResult& result,
                           const MeansTable& means, const ErrorTerm& error, Extended alpha) {
    const Extended r = means.harmonicReplication;
    std::string t = kRule + "\r\nContraste para a FV " + column + "\r\n" + kRule + "\r\n";
    t += "Média harmonica do número de repetições (r): " + General(r) + "\r\n";
    t += "Erro padrão de cada média dessa FV:  " + General(std::sqrt(error.ms / r)) + "\r\n";
    t += "CONTRASTE NÚMERO " + std::to_string(number) + "\r\n" + kRule + "\r\n\r\n";
    t += kRule + "\r\nO contraste testado está apresentado a seguir:\r\n" + kRule + "\r\n";
    t += "Nível dessa Fonte de Variação    Coeficientes \r\n" + kRule + "\r\n";
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        t += padRight(labels.at(i), 30) + " " + Fixed(coefficients[i], 13, 4) + "\r\n";
    t += kRule + "\r\nObs. Valores dos coeficientes positivos foram divididos por \r\n";
    t +=
        "     " + General(result.positiveSum) + " e os negativos por " + General(result.negativeSum) + "\r\n";
    t += kRule + "\r\n";
    t += "Estimativa       : " + Fixed(result.estimate, 19, 8) + "\r\n";
    t += "DMS Scheffé      : " + Fixed(result.scheffeDifference, 19, 8) + "\r\n";
    t += "NMS:             : " + General(alpha) + "\r\n";
    t += "Variância        : " + Fixed(result.variance, 19, 8) + "\r\n";
    t += "Erro padrão      : " + Fixed(result.standardError, 19, 8) + "\r\n";
    t += "t para H0: Y = 0 : " + Fixed(result.t, 19, 3) + "\r\n";
    t += "Pr>|t|           : " + Fixed(result.prT, 19, 3) + "\r\n";
    t += "F para H0: Y = 0 : " + Fixed(result.f, 19, 3) + "\r\n";
    t += "Pr>F             : " + Fixed(result.prF, 19, 3) + "\r\n";
    t += "Pr exata Scheffé : " + Fixed(result.prScheffe, 19, 3) + "\r\n";
    return t + kRule + "\r\n\r\n\r\n\r\n";
}

std::string ContrastTable(const std::vector<std::pair<int, ContrastResult>>& lines, const ErrorTerm& error) {
    std::string t = "            TABELA DE ANÁLISE DE VARIÂNCIA DOS CONTRASTES\r\n\r\n\r\n" + kRule + "\r\n";
    t += "FV                     GL                 SQ                QM         Fc  Pr>Fc\r\n" + kRule +
         "\r\n";
    for (const auto& [number, r] : lines) {
        const Extended ss = r.f * error.ms;
        t += "Contraste    " + Int(number, 3) + "        1  " + Fixed(ss, 17, 6) + " " + Fixed(ss, 17, 6) +
             " " + Fixed(r.f, 10, 3) + " " + Fixed(r.prF, 6, 4) + "\r\n";
    }
    t += "Erro               " + Int(error.df, 6) + "  " + Fixed(error.ss, 17, 6) + " " +
         Fixed(error.ms, 17, 6) + " \r\n";
    return t + kRule + "\r\n";
}

bool RunContrasts(const std::vector<std::vector<std::string>>& lists, const ContrastPrompt& prompt,
                  const MeansTable& means, const std::string& column, const ErrorTerm& error, Extended alpha,
                  ReportDocument& report, Interaction& ui, MeansFollowUpResult* record) {
    const Extended used = ContrastAlpha(alpha);
    if (record != nullptr)
        record->error = ErrorLineResult{error.df, error.ss, error.ms};
    std::vector<std::pair<int, ContrastResult>> table;
    bool allComputed = true;
    std::size_t next = 0;
    for (bool finished = false; !finished;) {
        ContrastEntry entry;
        if (lists.empty()) {
            entry = ui.contrastDialog(prompt);
        } else {
            entry.coefficients = lists[next++];
            entry.finish = next == lists.size();
        }
        finished = entry.finish;
        const ContrastCheck check = CheckContrast(EnteredCoefficients(entry.coefficients, means.size()));
        if (!check.ok) {
            if (check.message)
                ui.warning(*check.message);
            ui.warning(finished ? followup_msg::kContrastDropped : followup_msg::kErrorsFound);
            // The window refuses such a list itself (only an empty one or a closed window comes
            // here); a file that asks for a contrast that cannot be computed has failed.
            allComputed = allComputed && lists.empty();
            continue;
        }
        const ContrastResult result = ComputeContrast(check.values, means, means.size(), error, used);
        const int number = static_cast<int>(table.size()) + 1;
        report.append(
            ContrastReport(number, column, prompt.levels, check.values, result, means, error, used));
        table.emplace_back(number, result);
        if (record != nullptr)
            record->contrasts.push_back({number, check.values, result.positiveSum, result.negativeSum,
                                         result.estimate, result.scheffeDifference, used, result.variance,
                                         result.standardError, result.t, result.prT, result.f, result.prF,
                                         result.prScheffe, result.f * error.ms});
    }
    if (!table.empty())
        report.append(ContrastTable(table, error));
    return allComputed;
}

} // namespace kolpex
