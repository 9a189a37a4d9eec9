#pragma once
// The charts of the frequency distribution as chart descriptions: the histogram window's (percent per
// class, with the normal curve when asked) and the typed-sample window's (counts from its grid).

#include "core/Chart.h"
#include "descriptive/DescriptiveAnalysis.h"
#include "descriptive/FrequencyDistribution.h"

#include <cstdint>
#include <vector>

namespace kolpex {

inline constexpr const char* kHistogramSeries = "Histograma";
inline constexpr const char* kPolygonSeries = "Polígono de frequência";
inline constexpr const char* kNormalSeries = "Dist. Normal";

// Series 0 the histogram, 1 the polygon (k + 2 points each), 2 the normal curve when asked (204 points);
// each point labelled with its x.
Chart histogramChart(const HistogramRequest& request);

// The typed-sample chart from the two rows of its count grid (k + 2 counts each), drawn at the points
// of the table's classes; a row shorter or longer than k + 2 is drawn as far as it goes.
Chart typedSampleChart(const FrequencyTable& table, const std::vector<std::int64_t>& histogram,
                       const std::vector<std::int64_t>& polygon);

// The grid the typed-sample window opens with: 0, each class count, 0.
std::vector<std::int64_t> typedSampleCounts(const FrequencyTable& table);

// A point's label: no decimals in 6 above 100, otherwise 2 decimals in 8.
std::string histogramLabel(double x);

} // namespace kolpex
