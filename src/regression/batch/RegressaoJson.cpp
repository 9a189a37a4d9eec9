#include "regression/batch/RegressaoJson.h"

#include "batch/JsonOutput.h"

namespace kolpex::batch {

namespace {

nlohmann::json termTableJson(const std::vector<TermSumOfSquares>& lines,
                             const std::vector<std::string>& terms) {
    nlohmann::json table = nlohmann::json::array();
    for (std::size_t j = 0; j < lines.size(); ++j)
        table.push_back({{"term", terms[j]},
                         {"df", lines[j].df},
                         {"ss", jsonNumber(lines[j].ss)},
                         {"ms", jsonNumber(lines[j].ss)},
                         {"F", jsonNumber(lines[j].f)},
                         {"Pr", jsonNumber(lines[j].probability)}});
    return table;
}

nlohmann::json fitJson(const RegressionResult& r) {
    const ModelSummary& s = r.summary;
    nlohmann::json estimates = nlohmann::json::array();
    for (std::size_t j = 0; j < r.estimates.size(); ++j) {
        const ParameterEstimate& e = r.estimates[j];
        estimates.push_back({{"term", j == 0 ? std::string("intercepto") : r.terms[j - 1]},
                             {"aliased", e.aliased},
                             {"df", e.aliased ? 0 : 1},
                             {"estimate", jsonNumber(e.b)},
                             {"standard_error", jsonNumber(e.se)},
                             {"t", jsonNumber(e.t)},
                             {"Pr", jsonNumber(e.probability)}});
    }
    nlohmann::json fit = {
        {"response", r.response},
        {"terms", r.terms},
        {"observations_used", r.used},
        {"observations_left_out", r.leftOut},
        {"anova",
         {{"model",
           {{"df", r.modelDf},
            {"ss", jsonNumber(s.ssm)},
            {"ms", jsonNumber(s.msm)},
            {"F", jsonNumber(s.f)},
            {"Pr", jsonNumber(s.probability)}}},
          {"error", {{"df", r.errorDf}, {"ss", jsonNumber(s.sse)}, {"ms", jsonNumber(s.mse)}}},
          {"total", {{"df", r.totalDf}, {"ss", jsonNumber(s.ss0)}}},
          {"uncorrected_total", jsonNumber(s.uncorrectedTotal)}}},
        {"mean", jsonNumber(s.mean)},
        {"root_mse", jsonNumber(s.rootMse)},
        {"r2", jsonNumber(s.r2)},
        {"adjusted_r2", jsonNumber(s.adjustedR2)},
        {"cv", jsonNumber(s.cv)},
        {"estimates", estimates}};
    if (r.typeOne)
        fit["type1"] = termTableJson(*r.typeOne, r.terms);
    if (r.typeTwo)
        fit["type2"] = termTableJson(*r.typeTwo, r.terms);
    return fit;
}

} // namespace

nlohmann::json regressionFitsJson(const std::vector<RegressionResult>& fits) {
    nlohmann::json list = nlohmann::json::array();
    for (const RegressionResult& r : fits)
        list.push_back(fitJson(r));
    return list;
}

} // namespace kolpex::batch

namespace kolpex::batch {

nlohmann::json selectionDecisionsJson(const std::vector<SelectionDecision>& decisions) {
    static constexpr const char* kActions[] = {"enters", "leaves", "none_enters"};
    nlohmann::json list = nlohmann::json::array();
    for (const SelectionDecision& d : decisions) {
        nlohmann::json item = {{"response", d.response},
                               {"step", d.step},
                               {"action", kActions[static_cast<int>(d.action)]},
                               {"level", d.level}};
        if (d.action != SelectionDecision::Action::NoneEnters)
            item["term"] = d.term;
        list.push_back(item);
    }
    return list;
}

} // namespace kolpex::batch
