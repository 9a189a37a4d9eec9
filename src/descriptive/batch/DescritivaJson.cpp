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
    // The same expressions as the report's lines.
    j["corrected_sum_squares"] = jsonNumber(static_cast<Extended>(s.n - 1) * s.variance);
    j["studentized_range"] = when(s.sd == 0 ? s.range : s.range / s.sd);
    // The report prints "." for a shape coefficient of a sample without spread, and for the gamma
    // estimators of too small a sample.
    const bool shaped = spread && s.variance > 0;
    const auto shape = [shaped](Extended v, bool shown) {
        return shaped && shown ? jsonNumber(v) : nlohmann::json(nullptr);
    };
    j["skewness_beta"] = shape(s.skewnessBeta, true);
    j["kurtosis_beta"] = shape(s.kurtosisBeta, true);
    j["skewness_gamma"] = shape(s.skewnessGamma, s.n > 2);
    j["kurtosis_gamma"] = shape(s.kurtosisGamma, s.n > 3);
    j["moment3"] = when(s.moment3);
    j["moment4"] = when(s.moment4);
    return j;
}

nlohmann::json percentilesJson(const std::vector<PercentilePoint>& points) {
    nlohmann::json list = nlohmann::json::array();
    for (const PercentilePoint& p : points)
        list.push_back({{"percent", jsonNumber(p.percent)}, {"estimate", jsonNumber(p.estimate)}});
    return list;
}

nlohmann::json normalityJson(const SampleNormality& n) {
    nlohmann::json j{{"shapiro_wilk", nullptr}, {"kolmogorov_smirnov", nullptr}};
    if (n.shapiroWilk)
        j["shapiro_wilk"] = {{"W", jsonNumber(n.shapiroWilk->w)}, {"Pr", jsonNumber(n.shapiroWilk->pw)}};
    if (n.kolmogorovSmirnov)
        j["kolmogorov_smirnov"] = {{"D", jsonNumber(n.kolmogorovSmirnov->d)},
                                   {"Pr", jsonNumber(n.kolmogorovSmirnov->p)}};
    return j;
}

const char* alternativeName(MeanAlternative h1) {
    switch (h1) {
    case MeanAlternative::Greater:
        return "maior";
    case MeanAlternative::Less:
        return "menor";
    case MeanAlternative::TwoSided:
        break;
    }
    return "bilateral";
}

nlohmann::json meanTestsJson(const SampleMeanTests& m) {
    nlohmann::json j{{"m0", jsonNumber(m.m0)},
                     {"alternative", alternativeName(m.alternative)},
                     {"alpha", jsonNumber(m.alpha)},
                     {"effective", m.effective}};
    if (m.tAsked) {
        j["t"] = nullptr;
        if (m.t)
            j["t"] = {{"t", jsonNumber(m.t->tc)},
                      {"Pr", jsonNumber(m.t->p)},
                      {"df", m.t->df},
                      {"t_half_alpha", jsonNumber(m.t->quantileHalfAlpha)},
                      {"t_alpha", jsonNumber(m.t->quantileAlpha)}};
    }
    if (m.signAsked) {
        j["sign"] = nullptr;
        if (m.sign)
            j["sign"] = {{"S", m.sign->shown}, {"Pr", jsonNumber(m.sign->p)}};
    }
    if (m.signedRankAsked) {
        j["signed_rank"] = nullptr;
        if (const auto& r = m.signedRank)
            j["signed_rank"] = {{"t_plus", jsonNumber(r->tPlus)},
                                {"t_minus", jsonNumber(r->tMinus)},
                                {"mean", jsonNumber(r->mean)},
                                {"difference", jsonNumber(r->delta)},
                                {"variance_without_ties", jsonNumber(r->varianceNoTies)},
                                {"variance", jsonNumber(r->variance)},
                                {"ties", jsonNumber(r->ties)},
                                {"effective", r->effective},
                                {"z_corrected", jsonNumber(r->zCorrected)},
                                {"Pr_z_corrected", jsonNumber(r->pzCorrected)},
                                {"z", jsonNumber(r->z)},
                                {"Pr_z", jsonNumber(r->pz)},
                                {"t_corrected", jsonNumber(r->tCorrected)},
                                {"Pr_t_corrected", jsonNumber(r->ptCorrected)},
                                {"t", jsonNumber(r->t)},
                                {"Pr_t", jsonNumber(r->pt)}};
    }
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
        if (s.percentiles)
            j["percentiles"] = percentilesJson(*s.percentiles);
        if (s.normality)
            j["normality"] = normalityJson(*s.normality);
        if (s.meanTests)
            j["mean_tests"] = meanTestsJson(*s.meanTests);
        list.push_back(std::move(j));
    }
    return {{"samples", list}};
}

nlohmann::json amostraResultsJson(const TypedSampleReport& sample, std::span<const Extended> values) {
    const TypedSampleStatistics& s = sample.statistics;
    nlohmann::json typed = nlohmann::json::array();
    for (const Extended v : values)
        typed.push_back(jsonNumber(v));
    return {{"values", typed},
            {"statistics",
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
