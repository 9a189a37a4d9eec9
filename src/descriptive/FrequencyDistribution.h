#pragma once
// Grouping of a sample into classes of equal width: the frequency table with its grouped mode for
// the descriptive-statistics option, the typed-sample report (Scott's rule, grouped median and
// mode), and the points the histogram, polygon and normal-curve series plot.

#include "core/Extended.h"
#include "descriptive/DescriptiveSettings.h"
#include "descriptive/SummaryStatistics.h"

#include <span>
#include <string>
#include <vector>

namespace kolpex {

struct FrequencyClass {
    Extended lower = 0, upper = 0, midpoint = 0;
    std::int64_t count = 0;
    Extended relative = 0;
};

struct FrequencyTable {
    Extended width = 0;
    std::vector<FrequencyClass> classes;
    std::size_t modeClass = 0; // 0-based
    Extended mode = 0;
};

// The class count of the option's rule (manualCount is the typed count for ClassRule::Manual).
std::int64_t classCount(ClassRule rule, Extended manualCount, const SampleSummary& s);

// The classes of x (sorted ascending, n >= 1) under the settings' rule.
FrequencyTable frequencyTable(std::span<const Extended> x, const SampleSummary& s,
                              const DescriptiveSettings& o);

// The section "Distribuição de freqüências".
std::string frequencyReport(const FrequencyTable& t, ClassRule rule, int decimals);

struct ChartPoint {
    Extended x = 0, y = 0;
};
// k + 2 points: 0 half a class before the first, each midpoint at its percentage, 0 half a class after.
std::vector<ChartPoint> histogramPoints(const FrequencyTable& t);
// The normal density with the sample's mean and s (1 when s = 0), in percent per class: 204 points.
std::vector<ChartPoint> normalCurvePoints(const FrequencyTable& t, const SampleSummary& s);

// The typed sample (list order, at least two values): its report text and the classes it drew.
struct TypedSampleStatistics {
    std::int64_t n = 0;
    Extended mean = 0, variance = 0, sd = 0, cv = 0, standardError = 0, skewness = 0, kurtosis = 0;
    Extended minimum = 0, maximum = 0, range = 0, median = 0, mode = 0; // median and mode grouped
};
struct TypedSampleReport {
    FrequencyTable table;
    std::string text;
    TypedSampleStatistics statistics; // the numbers of "Estatísticas descritivas"
};
TypedSampleReport typedSampleReport(std::span<const Extended> values);
// Fewer than two typed values.
inline constexpr const char* kTypedSampleTooSmall =
    "O  valor  deve  n  ser  >  1.  Seu  arquivo\rprovavelmente não está digitado devidamente!";

} // namespace kolpex
