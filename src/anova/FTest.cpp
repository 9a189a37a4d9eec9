#include "anova/FTest.h"

#include "numeric/Distributions.h"

#include <cmath>

namespace kolpex {

Extended fProbability(std::int32_t dfLine, std::int32_t dfError, Extended f) {
    if (dfError < 1 || dfLine < 1)
        return kSubstituteProbability;
    if (!(f > 0))
        f = 1e-11L;
    const Extended lower = f >= 100 ? FCdfPeizerPratt(dfLine, dfError, f) : FCdf(dfLine, dfError, f);
    const Extended pr = 1 - lower;
    if (std::isnan(pr) || pr < 0)
        return kSubstituteProbability;
    return pr;
}

int errorLineOf(const AnalysisState& state, int line) {
    for (int e = line; e < state.lineCount(); ++e)
        if (state.lines[static_cast<std::size_t>(e)].type == LineType::Error)
            return e;
    return state.lineCount() - 1;
}

void computeTests(AnalysisState& state) {
    for (int j = 0; j < state.lineCount(); ++j) {
        LineResult& r = state.lines[static_cast<std::size_t>(j)].result;
        if (state.lines[static_cast<std::size_t>(j)].type == LineType::Error)
            continue;
        const LineResult& e = state.lines[static_cast<std::size_t>(errorLineOf(state, j))].result;
        r.f = e.ms > 0 ? r.ms / e.ms : kUndefinedF;
        r.pr = fProbability(r.df, e.df, r.f);
    }
    state.totals.cv.clear();
    const Extended mean = state.totals.mean;
    for (const auto& line : state.lines) {
        if (line.type != LineType::Error)
            continue;
        const Extended ms = line.result.ms;
        state.totals.cv.push_back(ms > 0 && mean != 0 ? 100 * std::sqrt(ms) / mean : Extended(0));
    }
}

} // namespace kolpex
