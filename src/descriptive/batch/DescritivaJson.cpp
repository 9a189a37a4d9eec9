#include "descriptive/batch/DescritivaJson.h"

#include "batch/JsonOutput.h"

namespace kolpex::batch {

namespace {

nlohmann::json classesJson(const FrequencyTable& t) {
    nlohmann::json classes = nlohmann::json::array();
    for (const FrequencyClass& c : t.classes)
        classes.push_back({{"lower", jsonNumber(c.lower)},
                           {"upper", jsonNumber(c.upper)},
                           {"midpoint", jsonNumber(c.midpoint)},
                           {"count", c.count},
                           {"relative", jsonNumber(c.relative)}});
    return {{"width", jsonNumber(t.width)}, {"classes", classes}, {"mode", jsonNumber(t.mode)}};
}

nlohmann::json summaryJson(const SampleSummary& s) {
    nlohmann::json j{{"n", s.n},
                     {"minimum", jsonNumber(s.minimum)},
                     {"maximum", jsonNumber(s.maximum)},
                     {"range", jsonNumber(s.range)},
                     {"sum", jsonNumber(s.sum)},
                     {"sum_squares", jsonNumber(s.sumSquares)},
                     {"mean", jsonNumber(s.mean)}};
    j["harmonic_mean"] = s.allPositive ? jsonNumber(s.harmonicMean) : nlohmann::json(nullptr);
    j["geometric_mean"] = s.allPositive ? jsonNumber(s.geometricMean) : nlohmann::json(nullptr);
    const bool spread = s.n > 1;
    const auto when = [spread](Extended v) { return spread ? jsonNumber(v) : nlohmann::json(nullptr); };
    j["variance"] = when(s.variance);
    j["sd"] = when(s.sd);
    j["unbiased_sd"] = when(s.unbiasedSd);
    j["cv"] = when(s.cv);
    j["standard_error"] = when(s.standardError);
    j["skewness_beta"] = when(s.skewnessBeta);
    j["kurtosis_beta"] = when(s.kurtosisBeta);
    j["skewness_gamma"] = when(s.skewnessGamma);
    j["kurtosis_gamma"] = when(s.kurtosisGamma);
    j["moment3"] = when(s.moment3);
    j["moment4"] = when(s.moment4);
    return j;
}

} // namespace

nlohmann::json descritivaResultsJson(const std::vector<DescriptiveSampleResult>& samples) {
    nlohmann::json list = nlohmann::json::array();
    for (const DescriptiveSampleResult& s : samples) {
        nlohmann::json j{{"variable", s.variable},
                         {"level", s.level ? nlohmann::json(*s.level) : nlohmann::json(nullptr)},
                         {"summary", summaryJson(s.summary)}};
        if (s.frequency)
            j["frequency"] = classesJson(*s.frequency);
        list.push_back(std::move(j));
    }
    return {{"samples", list}};
}

nlohmann::json amostraResultsJson(const TypedSampleReport& sample) {
    const TypedSampleStatistics& s = sample.statistics;
    return {{"statistics",
             {{"n", s.n},
              {"mean", jsonNumber(s.mean)},
              {"variance", jsonNumber(s.variance)},
              {"sd", jsonNumber(s.sd)},
              {"cv", jsonNumber(s.cv)},
              {"standard_error", jsonNumber(s.standardError)},
              {"skewness", jsonNumber(s.skewness)},
              {"kurtosis", jsonNumber(s.kurtosis)},
              {"minimum", jsonNumber(s.minimum)},
              {"maximum", jsonNumber(s.maximum)},
              {"range", jsonNumber(s.range)},
              {"median", jsonNumber(s.median)},
              {"mode", jsonNumber(s.mode)}}},
            {"frequency", classesJson(sample.table)}};
}

} // namespace kolpex::batch
