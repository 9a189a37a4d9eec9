/*
 * Turns Shapiro-Wilk results into fixed-layout text reports for samples, coefficients and single
 * probabilities. The report functions only compute and format, while the run functions around them
 * validate the input and show messages through Interaction. A refused input gives an empty
 * optional and no report, whereas a sample above the advised size gets a warning and is still
 * reported. In the sample report, a column that cannot be tested keeps its line, with the reason
 * in place of the numbers.
 */
#include "shapiro_wilk/ShapiroWilkReports.h"

#include "core/Interaction.h"
#include "core/ReportFormat.h"
#include "core/Text.h"
#include "data/DataTable.h"
#include "shapiro_wilk/ShapiroWilk.h"

#include <algorithm>
#include <string>

namespace kolpex {

namespace {

constexpr const char* kAlgorithm =
    "Algoritmo usado: AS R94. T. Applied Statistic - Serie C (1995) vol.44, n4.\r\n";

// The routine's faults a sample can meet, in words; W = 1 and Pr<W = 1 would pass for a result.
std::string notComputedReason(int fault) {
    switch (fault) {
    case kSwOk:
        // The empty string doubles as the success mark: the sample report prints W and its
        // significance only when this returns nothing.
        return "";
    case kSwTooFew:
        return "menos de 3 valores";
    case kSwNoRange:
        return "todos os valores iguais";
    default:
        return "falha " + std::to_string(fault) + " do algoritmo";
    }
}

} // namespace

std::string shapiroWilkSamplesReport(const DataTable& table, const std::vector<int>& columns,
                                     bool& largeSample, std::vector<ShapiroWilkSampleLine>* record) {
    std::string out =
        std::string("Teste de normalidade W de Shapiro-Wilk e seu valor de significância. \r\n") +
        kAlgorithm + "\r\n\r\n\r\n" +
        "Variável                               n               W      Pr<W\r\n";
    largeSample = false;
    // Sorting a copy puts the lines in table order, whatever order the caller chose the columns
    // in.
    std::vector<int> chosen = columns;
    std::sort(chosen.begin(), chosen.end());
    std::vector<double> x;
    for (const int c : chosen) {
        // Text columns are passed over entirely, with neither a report line nor a record entry.
        if (table.column(c).type == ColumnType::Text)
            continue;
        const NumericColumn column = table.readNumeric(c);
        x.clear();
        // Nulls are dropped, so n is the count of values present and can differ between columns of
        // one table.
        for (std::size_t r = 0; r < column.values.size(); ++r)
            if (!column.null[r])
                x.push_back(column.values[r]);
        // The routine requires ascending order and reports a fault otherwise.
        std::sort(x.begin(), x.end());
        const int n = static_cast<int>(x.size());
        // One element at least, even for an empty column; the call still passes n / 2 as the
        // length.
        std::vector<double> a(static_cast<std::size_t>(std::max(n / 2, 1)));
        Extended w = 0, pw = 0;
        const ShapiroWilkOutcome outcome =
            shapiroWilk<double>({false, n, n, n / 2, ShapiroWilkMode::FullTest}, x, a, w, pw);
        // Accumulated over the columns, so a single large one is enough to raise the caller's
        // warning.
        largeSample = largeSample || outcome.largeSample;
        const std::string notComputed = notComputedReason(outcome.fault);
        out += padRight(cutChars(table.column(c).name, 30), 31) + " " + Int(n, 8) + " " +
               (notComputed.empty() ? Fixed(w, 15, 13) + " " + Fixed(pw, 9, 7)
                                    : "W não calculado: " + notComputed) +
               "\r\n";
        // The entry carries the full name, not the one cut to 30 characters. When notComputed has
        // text, w and pw are just the starting 1 and must not be read as results. Entries are
        // appended to whatever the vector already holds.
        if (record != nullptr)
            record->push_back({table.column(c).name, n, w, pw, notComputed});
    }
    return out + "\r\n\r\n\r\n\r\n";
}

std::string shapiroWilkCoefficientsReport(int n) {
    std::string out = std::string("Valores de ai da distribuição normal, que\r\n") +
                      "são assintoticamente  proporcionais   as\r\n" +
                      "correspondentes estatísticas de    ordem\r\n" +
                      "esperadas da distribuição normal\r\n" + kAlgorithm + "\r\n\r\n\r\n" +
                      "Observação (i)              a(i) \r\n";
    const ShapiroWilkResult r = shapiroWilkCoefficients(n);
    // An odd sample gets an extra line for its middle observation, whose coefficient is 0 and is
    // not stored: n = 5 prints 3 lines from 2 coefficients.
    const int lines = n / 2 + (n % 2 != 0 ? 1 : 0);
    for (int i = 1; i <= lines; ++i) {
        const Extended a = i <= static_cast<int>(r.a.size()) ? r.a[static_cast<std::size_t>(i - 1)] : 0;
        out += Int(i, 12) + " " + Fixed(a, 18, 9) + "\r\n";
    }
    return out + "\r\n\r\n\r\n\r\n";
}

Extended shapiroWilkProbabilityValue(int n, Extended w) {
    const Extended pw = shapiroWilkSignificance(n, w).pw;
    // The formula for n = 3 goes below zero when W is under 0.75; such values are replaced by a
    // tiny positive one.
    return pw < 0 ? 1e-19L : pw;
}

std::string shapiroWilkProbabilityReport(int n, Extended w) {
    std::string out =
        std::string("Probabilidades do teste Wde Shapiro-Wilk e seu valor de significância. \r\n") +
        kAlgorithm + "\r\n\r\n\r\n" + "        n               W      Pr<W\r\n";
    const Extended pw = shapiroWilkProbabilityValue(n, w);
    return out + Int(n, 9) + " " + Fixed(w, 15, 13) + " " + Fixed(pw, 7, 7) + "\r\n";
}

std::string runShapiroWilkSamples(Interaction& ui, const DataTable& table, const std::vector<int>& columns,
                                  std::vector<ShapiroWilkSampleLine>* record) {
    bool large = false;
    std::string text = shapiroWilkSamplesReport(table, columns, large, record);
    // Asked once after all columns are done, so several large samples still bring a single
    // warning.
    if (large)
        ui.warning(std::string(kShapiroWilkLargeSampleAdvice));
    return text;
}

std::optional<std::string> runShapiroWilkCoefficients(Interaction& ui, int n) {
    if (n < shapiroWilkFewest(ShapiroWilkMode::CoefficientsOnly) || n > kShapiroWilkMostCoefficients) {
        // The condition above joins two limits, and this picks the message for the one broken; the
        // 2 must stay equal to the fewest allowed for coefficients.
        ui.error(n < 2 ? kCoefficientsFewN : kCoefficientsManyN);
        return std::nullopt;
    }
    if (n > kShapiroWilkMaxAdvised)
        ui.warning(std::string(kShapiroWilkLargeSampleAdvice));
    return shapiroWilkCoefficientsReport(n);
}

std::optional<std::string> runShapiroWilkProbability(Interaction& ui, int n, Extended w) {
    // Checked here because the report has no place for a fault: a smaller n would otherwise print
    // a significance of 1.
    if (n < shapiroWilkFewest(ShapiroWilkMode::SignificanceOnly)) {
        ui.error(kProbabilityFewN);
        return std::nullopt;
    }
    // Both ends are allowed: W = 0 and W = 1 go on to the report.
    if (w > 1 || w < 0) {
        ui.warning(kWOutOfRange);
        return std::nullopt;
    }
    if (n > kShapiroWilkMaxAdvised)
        ui.warning(std::string(kShapiroWilkLargeSampleAdvice));
    return shapiroWilkProbabilityReport(n, w);
}

} // namespace kolpex
