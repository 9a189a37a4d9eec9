#include "anova_followup/ComparisonMethods.h"

#include "numeric/Distributions.h"

#include <array>
#include <cmath>

namespace kolpex {

namespace {

Extended tukeyAlpha(Extended a) {
    if (a >= 0.5L || a <= 0)
        a = 0.05L;
    if (a > 0.1L)
        return 0.1L;
    if (a < 0.01L)
        return 0.01L;
    return a;
}

Extended snkAlpha(Extended a) {
    if (a > 0.1L)
        return 0.1L;
    if (a < 0.01L)
        return 0.01L;
    return a;
}

Extended tAlpha(Extended a) {
    return a >= 0.5L || a <= 0 ? 0.05L : a;
}

Extended scottKnottAlpha(Extended a) {
    return a >= 1 || a <= 0 ? 0.05L : a;
}

constexpr std::array<ComparisonMethod, 5> kMethods{{
    {TestCode::Tukey, tukeyAlpha, true, CriticalDifference::StudentizedRange, "   Teste Tukey para a FV "},
    {TestCode::Snk, snkAlpha, true, CriticalDifference::None, ""},
    {TestCode::Bonferroni, tAlpha, false, CriticalDifference::BonferroniT,
     "   Teste t (Bonferroni) para a FV "},
    {TestCode::Lsd, tAlpha, false, CriticalDifference::StudentT, "   Teste t (LSD) para a FV "},
    {TestCode::ScottKnott, scottKnottAlpha, false, CriticalDifference::None, ""},
}};

} // namespace

Extended StudentizedRangeCache::upper(int span, std::int32_t df, Extended alpha) {
    if (df < 1)
        return 0;
    const auto key = std::make_tuple(span, df, alpha);
    if (const auto it = values_.find(key); it != values_.end())
        return it->second;
    int fault = kFaultNone;
    Extended q =
        StudentizedRangeQuantile(1 - alpha, static_cast<Extended>(df), static_cast<Extended>(span), fault);
    if (fault != kFaultNone)
        q = 0;
    values_.emplace(key, q);
    return q;
}

const ComparisonMethod* comparisonMethod(TestCode code) {
    for (const ComparisonMethod& m : kMethods)
        if (m.code == code)
            return &m;
    return nullptr;
}

Extended LeastSignificantDifference(const ComparisonMethod& method, int levels, const ErrorTerm& error,
                                    Extended r, Extended alpha, StudentizedRangeCache& cache) {
    if (error.df < 1)
        return 0;
    switch (method.critical) {
    case CriticalDifference::StudentizedRange:
        return cache.upper(levels, error.df, alpha) * std::sqrt(error.ms / r);
    case CriticalDifference::BonferroniT: {
        // One level has no pair to compare; its single group needs no correction.
        const int comparisons = levels > 1 ? levels * (levels - 1) / 2 : 1;
        const Extended t =
            StudentTQuantile(error.df, 1 - alpha / (2 * comparisons), DistributionCopy::FollowUp);
        return t * std::sqrt(2 * error.ms / r);
    }
    case CriticalDifference::StudentT:
        return StudentTQuantile(error.df, 1 - alpha / 2, DistributionCopy::FollowUp) *
               std::sqrt(2 * error.ms / r);
    case CriticalDifference::None:
        break;
    }
    return 0;
}

} // namespace kolpex
