#pragma once

#include "anova/AnalysisRows.h"
#include "anova/AnalysisState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace kolpex {

// Calls fn with every subset of u positions out of 0 .. k-1, as position combinations in
// lexicographic order ({0,1}, {0,2}, {1,2} for k = 3, u = 2).
void forEachCombination(int k, int u, const std::function<void(const std::vector<int>&)>& fn);

// The classical decomposition of balanced designs: each line's sum of squares depends only on the
// cell totals of its own factors. An interaction is formed by inclusion and exclusion over the
// subsets of its factors, a nested term block by block within the levels of its nesting factors,
// the residual by difference from the total. No adjustment is made for imbalance.
//
// Every sum is taken over deviations from the mean (see AnalysisRows) in the centred form
// Σ n_c (m_c - m)², which equals Σ T_c²/n_c - G²/N without its cancellation.
class SumsOfSquares {
public:
    explicit SumsOfSquares(const AnalysisRows& data);

    struct CellSum {
        std::int64_t cells = 0;
        Extended ss = 0;
    };
    // The cells of a factor set and Σ n_c (m_c - m)² over them; cached per set within the analysis.
    CellSum cellSum(const std::vector<int>& columns);

    Extended totalSS() const { return totalSS_; }

    LineResult interaction(const std::vector<int>& columns);
    // Q nested in P: Σ over non-empty R ⊆ Q of (-1)^(|Q|-|R|) W(R), with W(R) the sum of squares of
    // the cells of P and R about their block means, blocks being the levels of P.
    LineResult nested(const std::vector<int>& nestedColumns, const std::vector<int>& nestingColumns);

private:
    struct Within {
        std::int64_t df = 0;
        Extended ss = 0;
    };
    Within withinBlocks(const std::vector<int>& nestingColumns, const std::vector<int>& cellColumns);

    const AnalysisRows& data_;
    Extended devMean_ = 0; // the mean of the deviations (zero up to rounding)
    Extended totalSS_ = 0;
    std::map<std::vector<int>, CellSum> cache_;
};

// A value that combines terms of magnitude `scale` and is smaller than their rounding error has no
// significant digit left: it is zero.
Extended dropRoundingNoise(Extended value, Extended scale);

// Fills df, SS and MS of every line (the residual by difference) and the totals' df, SS, variance,
// mean and number of observations. The model must have passed term validation.
void computeLineSums(AnalysisState& state, const AnalysisRows& data);

} // namespace kolpex
