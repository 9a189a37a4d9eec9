#include "bootstrap/batch/BootstrapJson.h"

#include "batch/JsonOutput.h"

#include <cmath>

namespace kolpex::batch {

namespace {

nlohmann::json anovaJson(const ObservedAnalysis& a) {
    const OneWayFit& f = a.fit;
    return {
        {"treatments",
         {{"df", f.dfTreatments},
          {"ss", jsonNumber(f.sstr)},
          {"ms", jsonNumber(f.mstr)},
          {"F", jsonNumber(f.f)},
          {"Pr_bootstrap", jsonNumber(a.bootstrapFProbability)},
          {"Pr_parametric", jsonNumber(parametricProbability(f))}}},
        {"error", {{"df", f.dfError}, {"ss", jsonNumber(f.sse)}, {"ms", jsonNumber(f.mse)}}},
        {"total", {{"df", f.dfTreatments + f.dfError}, {"ss", jsonNumber(f.sst)}}},
        {"mean", jsonNumber(f.grandMean)},
        // A zero grand mean has no coefficient of variation.
        {"cv", f.grandMean != 0 ? jsonNumber(100 * std::sqrt(f.mse) / f.grandMean) : nlohmann::json(nullptr)},
        {"harmonic_replication", jsonNumber(f.harmonicSize)},
        {"standard_error", jsonNumber(std::sqrt(f.meanVariance))}};
}

// The treatments in first-appearance order with their sizes and observed means.
nlohmann::json treatmentsJson(const BootstrapRecord& r, const ObservedAnalysis& a) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < r.data.treatments(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        list.push_back({{"name", r.data.names[k]}, {"n", r.data.size[k]}, {"mean", jsonNumber(a.means[k])}});
    }
    return list;
}

// The sorted means with their codes (1 = lowest) and the labels of the groups holding each, as the
// report numbers them: the last group found is "a1".
nlohmann::json sortedMeansJson(const BootstrapRecord& r, const std::vector<int>& order,
                               const std::vector<Extended>& sortedMeans, const Groups& groups) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t k = 0; k < sortedMeans.size(); ++k) {
        nlohmann::json labels = nlohmann::json::array();
        for (std::size_t j = 0; j < groups.size(); ++j)
            if (groups[j].first <= static_cast<int>(k) && static_cast<int>(k) <= groups[j].second)
                labels.push_back("a" + std::to_string(groups.size() - j));
        list.push_back({{"code", k + 1},
                        {"name", r.data.names[static_cast<std::size_t>(order[k])]},
                        {"mean", jsonNumber(sortedMeans[k])},
                        {"groups", labels}});
    }
    return list;
}

nlohmann::json pairwiseJson(const BootstrapRecord& record, const PairwiseResult& r, bool tukey) {
    const Extended se = std::sqrt(r.anova.fit.meanVariance);
    const int t = static_cast<int>(r.sortedMeans.size());
    nlohmann::json critical = nlohmann::json::array();
    Groups groups;
    if (tukey) {
        critical.push_back({{"span", t}, {"value", jsonNumber(se * r.qMax)}});
        groups = tukeyGroups(r.sortedMeans, se * r.qMax);
    } else {
        std::vector<Extended> dms(static_cast<std::size_t>(t) + 1, 0);
        for (int span = 2; span <= t; ++span) {
            dms[static_cast<std::size_t>(span)] = se * r.qSpan[static_cast<std::size_t>(span)];
            critical.push_back({{"span", span}, {"value", jsonNumber(dms[static_cast<std::size_t>(span)])}});
        }
        groups = snkGroups(r.sortedMeans, dms);
    }
    nlohmann::json pairs = nlohmann::json::array();
    for (int i = 0; i < t; ++i)
        for (int j = 0; j < i; ++j) {
            const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
            pairs.push_back({{"code_i", i + 1},
                             {"code_j", j + 1},
                             {"difference", jsonNumber(r.sortedMeans[a] - r.sortedMeans[b])},
                             {"Pr_corrected", jsonNumber(r.corrected[a][b])},
                             {"Pr_adjusted", jsonNumber(r.adjusted[a][b])}});
        }
    return {{"means", sortedMeansJson(record, r.order, r.sortedMeans, groups)},
            {"pairs", pairs},
            {"critical_values", critical}};
}

nlohmann::json controlJson(const BootstrapRecord& record, const ControlResult& r) {
    const auto c = static_cast<std::size_t>(r.control);
    nlohmann::json comparisons = nlohmann::json::array();
    for (int i = 0; i < record.data.treatments(); ++i) {
        if (i == r.control)
            continue;
        const auto k = static_cast<std::size_t>(i);
        comparisons.push_back({{"code", i + 1},
                               {"name", record.data.names[k]},
                               {"difference", jsonNumber(r.anova.means[k] - r.anova.means[c])},
                               {"Pr_corrected", jsonNumber(r.corrected[k])},
                               {"Pr_adjusted", jsonNumber(r.adjusted[k])}});
    }
    return {{"control", {{"code", r.control + 1}, {"name", record.data.names[c]}}},
            {"comparisons", comparisons},
            {"adjusted_dms", jsonNumber(std::sqrt(r.anova.fit.meanVariance) * r.quantile)}};
}

nlohmann::json clusteringJson(const BootstrapRecord& record, const ClusteringResult& r) {
    nlohmann::json means = nlohmann::json::array();
    for (std::size_t k = 0; k < r.sortedMeans.size(); ++k)
        means.push_back({{"code", k + 1},
                         {"name", record.data.names[static_cast<std::size_t>(r.order[k])]},
                         {"mean", jsonNumber(r.sortedMeans[k])},
                         {"groups", nlohmann::json::array({"a" + std::to_string(r.group[k])})}});
    nlohmann::json partitions = nlohmann::json::array();
    for (const Partition& p : r.partitions)
        partitions.push_back({{"low_first", p.lowFirst},
                              {"low_last", p.lowLast},
                              {"high_first", p.highFirst},
                              {"high_last", p.highLast},
                              {"L0", jsonNumber(p.rangeL0)},
                              {"Pr", jsonNumber(p.probability)}});
    return {{"means", means}, {"partitions", partitions}};
}

} // namespace

nlohmann::json bootstrapResultsJson(const BootstrapRecord& record, BootstrapProcedure procedure) {
    const ObservedAnalysis* anova = record.pairwise     ? &record.pairwise->anova
                                    : record.control    ? &record.control->anova
                                    : record.clustering ? &record.clustering->anova
                                                        : nullptr;
    if (anova == nullptr)
        return nlohmann::json::object();
    nlohmann::json j{{"alpha", jsonNumber(record.alpha)},
                     {"resamples", record.resamples},
                     {"omitted_rows", record.data.omittedRows},
                     {"anova", anovaJson(*anova)},
                     {"treatments", treatmentsJson(record, *anova)}};
    if (record.pairwise) {
        const bool tukey = procedure == BootstrapProcedure::Tukey;
        j["procedure"] = tukey ? "tukey" : "snk";
        j["comparisons"] = pairwiseJson(record, *record.pairwise, tukey);
    } else if (record.control) {
        j["procedure"] = "controle";
        j["comparisons"] = controlJson(record, *record.control);
    } else {
        j["procedure"] = "agrupamento";
        j["comparisons"] = clusteringJson(record, *record.clustering);
    }
    return j;
}

} // namespace kolpex::batch
