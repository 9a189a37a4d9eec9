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

nlohmann::json errorLineJson(const ErrorLineResult& e) {
    return {{"df", e.df}, {"ss", jsonNumber(e.ss)}, {"ms", jsonNumber(e.ms)}};
}

nlohmann::json contrastJson(const RecordedContrast& c) {
    nlohmann::json coefficients = nlohmann::json::array();
    for (const Extended v : c.coefficients)
        coefficients.push_back(jsonNumber(v));
    return {{"number", c.number},
            {"coefficients", coefficients},
            {"positive_divisor", jsonNumber(c.positiveSum)},
            {"negative_divisor", jsonNumber(c.negativeSum)},
            {"estimate", jsonNumber(c.estimate)},
            {"scheffe_difference", jsonNumber(c.scheffeDifference)},
            {"alpha", jsonNumber(c.alpha)},
            {"variance", jsonNumber(c.variance)},
            {"standard_error", jsonNumber(c.standardError)},
            {"t", jsonNumber(c.t)},
            {"Pr_t", jsonNumber(c.prT)},
            {"F", jsonNumber(c.f)},
            {"Pr", jsonNumber(c.prF)},
            {"Pr_scheffe", jsonNumber(c.prScheffe)},
            {"ss", jsonNumber(c.ss)}};
}

nlohmann::json typeOneJson(const RegressionTypeOneRow& r) {
    return {{"df", r.df},
            {"ss", jsonNumber(r.ss)},
            {"ms", jsonNumber(r.ms)},
            {"F", jsonNumber(r.f)},
            {"Pr", jsonNumber(r.pr)}};
}

nlohmann::json regressionJson(const LevelRegressionResult& r) {
    nlohmann::json terms = nlohmann::json::array();
    for (std::size_t j = 0; j < r.termCodes.size(); ++j)
        terms.push_back({{"code", r.termCodes[j]}, {"label", r.termLabels[j]}});
    nlohmann::json models = nlohmann::json::array();
    for (const RegressionModelResult& m : r.models) {
        nlohmann::json estimates = nlohmann::json::array();
        for (const RegressionEstimateResult& e : m.estimates)
            estimates.push_back({{"parameter", e.parameter},
                                 {"collinear", e.collinear},
                                 {"estimate", jsonNumber(e.estimate)},
                                 {"standard_error", jsonNumber(e.standardError)},
                                 {"t", jsonNumber(e.t)},
                                 {"Pr", jsonNumber(e.pr)}});
        nlohmann::json fitted = nlohmann::json::array();
        for (const RegressionFittedMean& f : m.fitted)
            fitted.push_back({{"x", jsonNumber(f.x)},
                              {"observed", jsonNumber(f.observed)},
                              {"fitted", jsonNumber(f.fitted)}});
        models.push_back(
            {{"terms", m.terms}, {"estimates", estimates}, {"r2", jsonNumber(m.r2)}, {"fitted", fitted}});
    }
    nlohmann::json sequential = nlohmann::json::array();
    for (const RegressionTypeOneRow& row : r.sequential)
        sequential.push_back(typeOneJson(row));
    return {{"terms", terms},
            {"models", models},
            {"sequential", sequential},
            {"deviation", typeOneJson(r.deviation)}};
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
    if (f.error)
        j["error"] = errorLineJson(*f.error);
    if (f.test == "contrastes") {
        nlohmann::json contrasts = nlohmann::json::array();
        for (const RecordedContrast& c : f.contrasts)
            contrasts.push_back(contrastJson(c));
        j["contrasts"] = contrasts;
    }
    if (f.test == "regressao")
        j["regression"] = f.regression ? regressionJson(*f.regression) : nlohmann::json(nullptr);
    return j;
}

nlohmann::json residualTestJson(const ResidualTestResult& t, bool twoDf) {
    const bool computed = !t.notComputed;
    const auto when = [computed](nlohmann::json v) { return computed ? v : nlohmann::json(nullptr); };
    nlohmann::json j{{"statistic", when(jsonNumber(t.statistic))},
                     {"Pr", when(jsonNumber(t.pr))},
                     {"not_computed", computed ? nlohmann::json(nullptr) : nlohmann::json(*t.notComputed)}};
    if (twoDf) {
        j["df1"] = when(t.df1);
        j["df2"] = when(t.df2);
    } else {
        j["df"] = when(t.df1);
    }
    return j;
}

nlohmann::json residualChecksJson(const ResidualChecksResult& r) {
    const bool tested = !r.skipped && r.converged;
    nlohmann::json normality(nullptr);
    if (tested) {
        const bool computed = !r.normality.notComputed;
        normality = {
            {"n", r.n},
            {"W", computed ? jsonNumber(r.normality.statistic) : nlohmann::json(nullptr)},
            {"Pr", computed ? jsonNumber(r.normality.pr) : nlohmann::json(nullptr)},
            {"not_computed", computed ? nlohmann::json(nullptr) : nlohmann::json(*r.normality.notComputed)},
            {"large_sample", r.largeSample}};
    }
    nlohmann::json factors = nlohmann::json::array();
    for (const ResidualFactorResult& f : r.factors)
        factors.push_back({{"source", f.source},
                           {"bartlett", residualTestJson(f.bartlett, false)},
                           {"levene", residualTestJson(f.levene, true)}});
    return {{"response", r.response},
            {"transformation", r.transformation},
            {"transformation_label", r.transformationLabel},
            {"skipped", r.skipped ? nlohmann::json(*r.skipped) : nlohmann::json(nullptr)},
            {"converged", r.converged},
            {"normality", normality},
            {"variances", factors}};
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
    nlohmann::json j{{"analyses", analyses}};
    if (results.residualChecks) {
        nlohmann::json checks = nlohmann::json::array();
        for (const ResidualChecksResult& r : *results.residualChecks)
            checks.push_back(residualChecksJson(r));
        j["residual_checks"] = checks;
    }
    return j;
}

} // namespace kolpex::batch
