#pragma once

#include "anova/AnalysisState.h"
#include "core/Extended.h"

#include <cstdint>
#include <map>
#include <tuple>

namespace kolpex {

// The error line a source is tested against.
struct ErrorTerm {
    std::int32_t df = 0;
    Extended ss = 0;
    Extended ms = 0;
};

// Studentized range quantiles are costly (about half a millisecond each) and the tests of one
// source ask for the same (span, df, alpha) again; a failed search gives 0, like a missing df.
class StudentizedRangeCache {
public:
    Extended upper(int span, std::int32_t df, Extended alpha);

private:
    std::map<std::tuple<int, std::int32_t, Extended>, Extended> values_;
};

enum class CriticalDifference { None, StudentizedRange, BonferroniT, StudentT };

// What distinguishes the tests of means: how alpha is brought into range (and whether the
// corrected value goes back into the request), the critical difference, the title of the report.
struct ComparisonMethod {
    TestCode code;
    Extended (*normaliseAlpha)(Extended);
    bool writesAlphaBack;
    CriticalDifference critical;
    const char* title; // followed by the factor's column name; empty for SNK and Scott-Knott
};

// The method of a test code 1..5; nullptr for any other code.
const ComparisonMethod* comparisonMethod(TestCode code);

// DMS for Tukey, Bonferroni and LSD: 0 when the error has no degree of freedom.
Extended LeastSignificantDifference(const ComparisonMethod& method, int levels, const ErrorTerm& error,
                                    Extended r, Extended alpha, StudentizedRangeCache& cache);

} // namespace kolpex
