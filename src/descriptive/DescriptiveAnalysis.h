#pragma once
// One "Analisar": for every chosen numeric variable (and, by level, for every level of a
// classification variable) the sample of the chosen rows, sorted, then the summary and the sections
// asked for, appended to the report in that order.

#include "core/ReportDocument.h"
#include "descriptive/DescriptiveSettings.h"
#include "descriptive/FrequencyDistribution.h"
#include "descriptive/MeanTests.h"
#include "descriptive/NormalityTests.h"
#include "shapiro_wilk/ShapiroWilk.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

class DataTable;

// What a histogram window (or a chart file) shows for one sample.
struct HistogramRequest {
    std::string title; // column name, " - Nível: " and the level value (empty in plain mode)
    FrequencyTable table;
    SampleSummary summary;
    bool normalCurve = false;
};

struct PercentilePoint {
    Extended percent = 0; // 100 p, as printed
    Extended estimate = 0;
};

// "Teste de normalidade": each test is empty where the report prints "não aplicado".
struct SampleNormality {
    std::optional<ShapiroWilkResult> shapiroWilk;
    std::optional<KolmogorovSmirnov> kolmogorovSmirnov;
};

// The tests of the mean that were asked for; each is empty where the report prints "Teste não
// aplicado" (too few values, or too few different from m0).
struct SampleMeanTests {
    Extended m0 = 0;
    MeanAlternative alternative = MeanAlternative::TwoSided;
    Extended alpha = 0;
    bool tAsked = false, signAsked = false, signedRankAsked = false;
    std::optional<StudentTTest> t;
    std::optional<SignTest> sign;
    std::optional<SignedRankTest> signedRank;
    std::int64_t effective = 0; // values different from m0
};

// The numbers of one analysed sample, kept for readers that want values rather than text.
struct DescriptiveSampleResult {
    std::string variable;
    std::optional<std::string> level; // the by-variable's value
    SampleSummary summary;
    std::optional<FrequencyTable> frequency;                 // when the frequency table was asked for
    std::optional<std::vector<PercentilePoint>> percentiles; // when asked for, in the report's order
    std::optional<SampleNormality> normality;                // when asked for
    std::optional<SampleMeanTests> meanTests;                // when asked for
};

struct DescriptiveRequest {
    std::vector<int> variables; // columns in the order chosen
    std::optional<int> byVariable;
    std::optional<RowRange> rows; // none: the whole table
    DescriptiveSettings settings;
    // Where each non-empty sample's numbers also go; null keeps only the report.
    std::vector<DescriptiveSampleResult>* record = nullptr;
};

// The report of one sample (sorted ascending) after its heading lines; also what the driver calls.
// An empty sample gives one line saying so.
std::string sampleReport(std::span<const Extended> sorted, const DescriptiveSettings& settings);

// Runs the analysis on the table; every sample whose histogram is asked for is handed to onHistogram
// after its report text. False, with nothing done, when a by-level analysis meets a table of more
// than kMaxByLevelColumns columns (the caller shows kTooManyColumns).
bool runDescriptive(const DataTable& table, const DescriptiveRequest& request, ReportDocument& report,
                    const std::function<void(const HistogramRequest&)>& onHistogram = {});

inline constexpr const char* kEmptySample =
    "Amostra vazia: nenhum valor da variável nas observações analisadas.";
inline constexpr const char* kTooManyColumns =
    "Kolpex não suporta análises com mais de 60 variáveis\rSelecione menos de 60 variáveis  do seu arquivo!";
constexpr int kMaxByLevelColumns = 60;

} // namespace kolpex
