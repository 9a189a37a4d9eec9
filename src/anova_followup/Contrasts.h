#pragma once

#include "anova/AnovaResults.h"
#include "anova/ContrastCheck.h"
#include "anova_followup/ComparisonMethods.h"
#include "anova_followup/MeansTable.h"
#include "core/Interaction.h"
#include "core/ReportDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace kolpex {

struct ContrastResult {
    Extended positiveSum = 0; // S+, the divisor of the positive coefficients
    Extended negativeSum = 0; // S-, that of the negative ones (their absolute values)
    Extended estimate = 0;
    Extended scheffeDifference = 0;
    Extended variance = 0;
    Extended standardError = 0;
    Extended t = 0, prT = 0;
    Extended f = 0, prF = 0;
    Extended prScheffe = 0;
};

// Coefficient i applies to level i of the means table in level order; the positive coefficients
// are rescaled to sum 1 and the negative ones to sum -1. `levels` is the source's number of
// levels, whatever the number of coefficients.
ContrastResult ComputeContrast(const std::vector<Extended>& coefficients, const MeansTable& means, int levels,
                               const ErrorTerm& error, Extended alpha);

// The significance level of a contrast: above 0.5, or 0 or less, becomes 0.05.
Extended ContrastAlpha(Extended alpha);

// The report of contrast number `number`; `labels` are the level labels of the contrast list.
std::string ContrastReport(int number, const std::string& column, const std::vector<std::string>& labels,
                           const std::vector<Extended>& coefficients, const ContrastResult& result,
                           const MeansTable& means, const ErrorTerm& error, Extended alpha);

// One line of the final table per computed contrast, then the error line.
std::string ContrastTable(const std::vector<std::pair<int, ContrastResult>>& lines, const ErrorTerm& error);

// The contrasts of one slot: the contrast window is shown (through `ui`) until it is closed with
// "Finalizar"; each list it returns is checked again, and a refused one shows the window's messages
// and is dropped, numbering continuing from the last contrast computed. Lists given ahead of the
// run (analysis files) stand for the window: every list but the last as "Novo contraste", the last
// as "Finalizar". A `record` also receives each computed contrast and the table's error line.
// False when a list given ahead is not a contrast (its messages shown, the others computed).
bool RunContrasts(const std::vector<std::vector<std::string>>& lists, const ContrastPrompt& prompt,
                  const MeansTable& means, const std::string& column, const ErrorTerm& error, Extended alpha,
                  ReportDocument& report, Interaction& ui, MeansFollowUpResult* record = nullptr);

} // namespace kolpex
