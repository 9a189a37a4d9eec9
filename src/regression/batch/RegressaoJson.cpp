#include "regression/batch/RegressaoJson.h"

#include "batch/JsonOutput.h"

namespace kolpex::batch {

namespace {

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
    return {{"response", r.response},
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
}

} // namespace

nlohmann::json regressionFitsJson(const std::vector<RegressionResult>& fits) {
    nlohmann::json list = nlohmann::json::array();
    for (const RegressionResult& r : fits)
        list.push_back(fitJson(r));
    return list;
}

} // namespace kolpex::batch
