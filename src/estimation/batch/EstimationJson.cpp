#include "estimation/batch/EstimationJson.h"

#include "batch/JsonOutput.h"

namespace kolpex::batch {

namespace {

using nlohmann::json;

json intervalJson(const Interval& ci) {
    return {{"lower", jsonNumber(ci.lower)}, {"upper", jsonNumber(ci.upper)}};
}

json varianceRatioJson(const VarianceRatioTest& t) {
    return {{"F", jsonNumber(t.Fc)}, {"df1", t.V1}, {"df2", t.V2}, {"Pr", jsonNumber(t.P)}};
}

json differenceJson(const DifferenceEstimate& d) {
    const TwoSamples& s = d.samples;
    return {
        {"samples",
         json::array({{{"mean", jsonNumber(s.mean1)}, {"n", s.n1}, {"variance", jsonNumber(s.variance1)}},
                      {{"mean", jsonNumber(s.mean2)}, {"n", s.n2}, {"variance", jsonNumber(s.variance2)}}})},
        {"alpha", jsonNumber(d.alpha)},
        {"estimate", jsonNumber(s.mean1 - s.mean2)},
        {"variance_ratio", varianceRatioJson(d.ratio)},
        {"pooled",
         {{"variance", jsonNumber(d.pooledVariance)},
          {"df", d.pooledDf},
          {"interval", intervalJson(d.pooled)}}},
        {"welch", {{"df", jsonNumber(d.welchDf)}, {"interval", intervalJson(d.welch)}}}};
}

} // namespace

json estimationJson(const EstimationResult& r, bool fromFile) {
    json intervals = json::array();
    for (const IntervalEstimate& e : r.intervals)
        intervals.push_back({{"parameter", e.parameter},
                             {"estimate", jsonNumber(e.estimate)},
                             {"n", e.n},
                             {"alpha", jsonNumber(e.alpha)},
                             {"interval", intervalJson(e.ci)}});
    json out = json::object();
    if (fromFile)
        out["variable"] = r.variable;
    if (!r.population1.empty() || !r.population2.empty())
        out["populations"] = json::array({r.population1, r.population2});
    if (r.successes)
        out["successes"] = *r.successes;
    out["intervals"] = intervals;
    if (r.difference)
        out["difference"] = differenceJson(*r.difference);
    return out;
}

json hypothesisJson(const HypothesisResult& r) {
    json tests = json::array();
    for (const HypothesisTestLine& t : r.tests) {
        json line = {{"method", t.method},
                     {"statistic", jsonNumber(t.statistic)},
                     {"df", jsonNumber(t.df)},
                     {"Pr", jsonNumber(t.p)},
                     {"rejected", t.rejected}};
        if (t.acceptance)
            line["rejection_limits"] = intervalJson(*t.acceptance);
        tests.push_back(line);
    }
    json out = {{"h0", jsonNumber(r.h0)},
                {"alpha", jsonNumber(r.alpha)},
                {"estimate", jsonNumber(r.estimate)},
                {"n", r.n},
                {"tests", tests}};
    if (r.ratio)
        out["variance_ratio"] = varianceRatioJson(*r.ratio);
    return out;
}

} // namespace kolpex::batch
