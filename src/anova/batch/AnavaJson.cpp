#include "anova/batch/AnavaJson.h"

#include "batch/JsonOutput.h"

namespace kolpex::batch {

namespace {

nlohmann::json rowJson(const AnovaRowResult& row) {
    nlohmann::json j{{"source", row.source},
                     {"error", row.error},
                     {"df", row.df},
                     {"ss", jsonNumber(row.ss)},
                     {"ms", jsonNumber(row.ms)}};
    if (!row.error) {
        j["F"] = jsonNumber(row.f);
        j["Pr"] = jsonNumber(row.pr);
    }
    return j;
}

nlohmann::json followUpJson(const MeansFollowUpResult& f) {
    nlohmann::json means = nlohmann::json::array();
    for (const MeanResult& m : f.means)
        means.push_back({{"level", m.level},
                         {"mean", jsonNumber(m.mean)},
                         {"n", jsonNumber(m.count)},
                         {"groups", m.groups}});
    nlohmann::json critical = nlohmann::json::array();
    for (const CriticalValue& c : f.criticalValues)
        critical.push_back({{"span", c.span}, {"value", jsonNumber(c.value)}});
    nlohmann::json j{{"source", f.source},
                     {"factor", f.factor},
                     {"test", f.test},
                     {"alpha", jsonNumber(f.alpha)},
                     {"harmonic_replication", jsonNumber(f.harmonicReplication)},
                     {"standard_error", jsonNumber(f.standardError)},
                     {"critical_values", critical},
                     {"means", means}};
    if (f.coding > 0) {
        j["coding"] = f.coding;
        j["coding_levels"] = f.codingLevels;
    }
    return j;
}

nlohmann::json breakdownJson(const BreakdownTableResult& b) {
    nlohmann::json rows = nlohmann::json::array();
    for (const BreakdownRowResult& r : b.rows)
        rows.push_back({{"coding", r.coding},
                        {"coding_levels", r.codingLevels},
                        {"df", r.df},
                        {"ss", jsonNumber(r.ss)},
                        {"ms", jsonNumber(r.ms)},
                        {"F", jsonNumber(r.f)},
                        {"Pr", jsonNumber(r.pr)}});
    return {{"source", b.source},
            {"factor", b.factor},
            {"within", b.within},
            {"rows", rows},
            {"error", {{"df", b.errorDf}, {"ss", jsonNumber(b.errorSs)}, {"ms", jsonNumber(b.errorMs)}}}};
}

} // namespace

nlohmann::json anavaResultsJson(const AnovaResults& results) {
    nlohmann::json analyses = nlohmann::json::array();
    for (const AnovaAnalysisResult& a : results.analyses) {
        nlohmann::json rows = nlohmann::json::array();
        for (const AnovaRowResult& r : a.rows)
            rows.push_back(rowJson(r));
        nlohmann::json cv = nlohmann::json::array();
        for (const Extended v : a.cv)
            cv.push_back(jsonNumber(v));
        nlohmann::json followUps = nlohmann::json::array();
        for (const MeansFollowUpResult& f : a.followUps)
            followUps.push_back(followUpJson(f));
        nlohmann::json breakdowns = nlohmann::json::array();
        for (const BreakdownTableResult& b : a.breakdowns)
            breakdowns.push_back(breakdownJson(b));
        analyses.push_back({{"response", a.response},
                            {"transformation", a.transformation},
                            {"transformation_label", a.transformationLabel},
                            {"table", rows},
                            {"total", {{"df", a.totalDf}, {"ss", jsonNumber(a.totalSs)}}},
                            {"cv", cv},
                            {"mean", jsonNumber(a.mean)},
                            {"observations", jsonNumber(a.observations)},
                            {"follow_ups", followUps},
                            {"breakdowns", breakdowns}});
    }
    return {{"analyses", analyses}};
}

} // namespace kolpex::batch
