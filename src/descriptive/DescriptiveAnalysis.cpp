#include "descriptive/DescriptiveAnalysis.h"

#include "core/ReportFormat.h"
#include "data/DataTable.h"
#include "descriptive/MeanTests.h"
#include "descriptive/NormalityTests.h"
#include "descriptive/Percentiles.h"
#include "descriptive/SummaryStatistics.h"

#include <algorithm>
#include <numeric>

namespace kolpex {

namespace {

struct Sample {
    std::vector<Extended> values;
    void collect(const NumericColumn& column, const std::vector<std::int64_t>& rows) {
        values.clear();
        for (const std::int64_t r : rows)
            if (!column.null[static_cast<std::size_t>(r)])
                values.push_back(column.values[static_cast<std::size_t>(r)]);
        std::sort(values.begin(), values.end());
    }
};

void analyseSample(const Sample& sample, const std::string& title, const DescriptiveSettings& o,
                   ReportDocument& report, const std::function<void(const HistogramRequest&)>& onHistogram) {
    report.append(sampleReport(sample.values, o));
    if (!o.histogram || sample.values.empty() || !onHistogram)
        return;
    HistogramRequest h;
    h.title = title;
    h.summary = summarise(sample.values);
    h.table = frequencyTable(sample.values, h.summary, o);
    h.normalCurve = o.normalCurve;
    onHistogram(h);
}

void recordSample(const Sample& sample, const DescriptiveRequest& request, const std::string& variable,
                  const std::optional<std::string>& level) {
    if (request.record == nullptr || sample.values.empty())
        return;
    const DescriptiveSettings& o = request.settings;
    DescriptiveSampleResult r{variable,
                              level,
                              summarise(sample.values, o.signCountsWanted() ? std::optional<Extended>(o.m0)
                                                                            : std::optional<Extended>()),
                              std::nullopt,
                              std::nullopt,
                              std::nullopt,
                              std::nullopt};
    if (o.frequencyTable)
        r.frequency = frequencyTable(sample.values, r.summary, o);
    const std::span<const Extended> x = sample.values;
    const auto n = static_cast<std::int64_t>(x.size());
    if (o.percentiles) {
        r.percentiles.emplace();
        for (int k = 1; k <= o.percentileSteps; ++k) {
            const Extended p = percentileProportion(k, o.percentileSteps);
            r.percentiles->push_back({100 * p, percentile(x, o.percentileMethod, p)});
        }
    }
    if (o.normality) {
        r.normality.emplace();
        if (n > 3 && n <= kShapiroWilkMaxAdvised)
            r.normality->shapiroWilk = shapiroWilkTest(x);
        if (n > 1)
            r.normality->kolmogorovSmirnov = kolmogorovSmirnov(x, r.summary);
    }
    if (o.meanTests) {
        SampleMeanTests& tests = r.meanTests.emplace();
        tests.m0 = o.m0;
        tests.alternative = o.alternative;
        tests.alpha = o.alpha;
        tests.tAsked = o.tTest;
        tests.signAsked = o.signTest;
        tests.signedRankAsked = o.signedRankTest;
        tests.effective = r.summary.effective;
        if (o.tTest && r.summary.n > 1)
            tests.t = studentTTest(r.summary, o.m0, o.alternative, o.alpha);
        if (o.signTest && r.summary.effective > 1)
            tests.sign = signTest(r.summary.above, r.summary.effective, o.alternative);
        if (o.signedRankTest && r.summary.effective > 1)
            tests.signedRank = signedRankTest(x, o.m0, o.alternative);
    }
    request.record->push_back(std::move(r));
}

// Rows first..last (1-based) as 0-based positions.
std::vector<std::int64_t> rowPositions(const DataTable& table, const std::optional<RowRange>& range) {
    const std::int64_t first = range ? range->first : 1;
    const std::int64_t last = range ? range->last : table.rowCount();
    std::vector<std::int64_t> rows;
    for (std::int64_t r = first; r <= last; ++r)
        rows.push_back(r - 1);
    return rows;
}

struct Level {
    std::string value;
    std::vector<std::int64_t> rows;
};

// The rows grouped by the by-variable's value in ascending order (numbers by value, texts by their
// bytes); rows where it is missing belong to no level.
std::vector<Level> levelsOf(const DataTable& table, int by, const std::vector<std::int64_t>& rows) {
    std::vector<Level> levels;
    if (table.column(by).type == ColumnType::Text) {
        const TextColumn column = table.readText(by);
        std::vector<std::int32_t> order(column.levels.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return column.levels[a] < column.levels[b]; });
        std::vector<std::size_t> slot(column.levels.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            slot[static_cast<std::size_t>(order[i])] = i;
        std::vector<Level> all(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            all[i].value = column.levels[static_cast<std::size_t>(order[i])];
        for (const std::int64_t r : rows)
            if (const std::int32_t code = column.codes[static_cast<std::size_t>(r)]; code >= 0)
                all[slot[static_cast<std::size_t>(code)]].rows.push_back(r);
        for (Level& l : all)
            if (!l.rows.empty())
                levels.push_back(std::move(l));
        return levels;
    }
    const NumericColumn column = table.readNumeric(by);
    std::vector<std::int64_t> kept;
    for (const std::int64_t r : rows)
        if (!column.null[static_cast<std::size_t>(r)])
            kept.push_back(r);
    std::stable_sort(kept.begin(), kept.end(), [&](std::int64_t a, std::int64_t b) {
        return column.values[static_cast<std::size_t>(a)] < column.values[static_cast<std::size_t>(b)];
    });
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const double v = column.values[static_cast<std::size_t>(kept[i])];
        if (i == 0 || v != column.values[static_cast<std::size_t>(kept[i - 1])])
            levels.push_back({General(v), {}});
        levels.back().rows.push_back(kept[i]);
    }
    return levels;
}

} // namespace

std::string sampleReport(std::span<const Extended> x, const DescriptiveSettings& o) {
    if (x.empty())
        return std::string(kEmptySample) + "\r\n\r\n";
    const SampleSummary s =
        summarise(x, o.signCountsWanted() ? std::optional<Extended>(o.m0) : std::optional<Extended>());
    std::string out = summaryReport(s, o.decimals);
    if (o.percentiles)
        out += percentilesReport(x, o.percentileMethod, o.percentileSteps, o.decimals);
    if (o.normality)
        out += normalityReport(x, s, o.decimals);
    if (o.meanTests)
        out += meanTestsReport(x, s, o);
    if (o.frequencyTable)
        out += frequencyReport(frequencyTable(x, s, o), o.classRule, o.decimals);
    return out;
}

bool runDescriptive(const DataTable& table, const DescriptiveRequest& request, ReportDocument& report,
                    const std::function<void(const HistogramRequest&)>& onHistogram) {
    if (request.byVariable && table.columnCount() > kMaxByLevelColumns)
        return false;
    const DescriptiveSettings& o = request.settings;
    const std::vector<std::int64_t> rows = rowPositions(table, request.rows);
    Sample sample;
    if (!request.byVariable) {
        for (const int v : request.variables) {
            if (table.column(v).type == ColumnType::Text)
                continue;
            sample.collect(table.readNumeric(v), rows);
            report.append("Variável  analisada " + table.column(v).name + "\r\n");
            analyseSample(sample, table.column(v).name, o, report, onHistogram);
            recordSample(sample, request, table.column(v).name, std::nullopt);
        }
        return true;
    }
    const int by = *request.byVariable;
    const std::vector<Level> levels = levelsOf(table, by, rows);
    for (const int v : request.variables) {
        if (table.column(v).type == ColumnType::Text || v == by)
            continue;
        const NumericColumn column = table.readNumeric(v);
        for (const Level& level : levels) {
            sample.collect(column, level.rows);
            report.append("Variável  analisada " + table.column(v).name + "\r\n" + "by variável: " +
                          table.column(by).name + "\r\n" + "Nível: " + level.value + "\r\n");
            analyseSample(sample, table.column(v).name + " - Nível: " + level.value, o, report, onHistogram);
            recordSample(sample, request, table.column(v).name, level.value);
        }
    }
    return true;
}

} // namespace kolpex
