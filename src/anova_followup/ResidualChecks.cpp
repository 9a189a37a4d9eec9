/*
 * Computes the residuals of a fitted model and tests them for normality and for equal variances
 * across levels. The model's lines become sets of columns, the cell means of those sets are
 * removed from the data over and over until nothing moves, and what remains goes to the three
 * checks. A check that cannot be carried out returns early with the reason in `gap` and no
 * statistic. Residuals that are mere rounding noise are set to exact zeros at the end of the fit,
 * and the checks rely on this to recognise data without spread.
 */
#include "anova_followup/ResidualChecks.h"

#include "anova/ModelLanguage.h"
#include "numeric/Distributions.h"
#include "shapiro_wilk/ShapiroWilk.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

// A fit that leaves less than this share of the values' magnitude has left only rounding error:
// the model has no residual degrees of freedom, or every cell holds one value.
constexpr Extended kNoiseRatio = 0x1p-50L;
// The passes stop once no value moves by more than this share of the values' magnitude.
constexpr Extended kSettledRatio = 0x1p-58L;
// Bounds the work when the terms overlap so that the passes settle slowly; on reaching it the
// caller gets the last residuals with `converged` false.
constexpr int kMaxPasses = 10000;

// std::includes requires both lists in ascending order, which maximalTerms sees to before calling.
bool isSubset(const std::vector<int>& small, const std::vector<int>& large) {
    return std::includes(large.begin(), large.end(), small.begin(), small.end());
}

// The terms to fit: each as a sorted set, without those contained in another (one of equal ones).
std::vector<std::vector<int>> maximalTerms(const std::vector<std::vector<int>>& terms) {
    // Removing the cell means of a set of columns also removes those of its subsets, so the
    // smaller sets would add work and no change. Terms {1}, {2}, {1,2} and {2,1} reduce to {1,2}.
    std::vector<std::vector<int>> sets;
    for (auto t : terms) {
        std::sort(t.begin(), t.end());
        t.erase(std::unique(t.begin(), t.end()), t.end());
        if (!t.empty() && std::find(sets.begin(), sets.end(), t) == sets.end())
            sets.push_back(std::move(t));
    }
    std::vector<std::vector<int>> out;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        bool contained = false;
        // Equal sets are already gone, so a set can be contained only in a larger one; the size
        // test spares the other comparisons.
        for (std::size_t j = 0; j < sets.size() && !contained; ++j)
            contained = j != i && sets[i].size() < sets[j].size() && isSubset(sets[i], sets[j]);
        if (!contained)
            out.push_back(sets[i]);
    }
    return out;
}

Extended largestMagnitude(const std::vector<Extended>& x) {
    Extended m = 0;
    for (const Extended v : x)
        m = std::max(m, std::fabs(v));
    return m;
}

// Upper tails of the chi-square and F distributions through the regularised incomplete gamma and
// beta functions, accurate far beyond the four decimals printed for any degrees of freedom.
Extended chiSquareUpper(Extended x, std::int32_t df) {
    // The statistic cannot be negative in theory, so at zero or below the whole distribution lies
    // above it.
    if (x <= 0)
        return 1;
    int fault = 0;
    const Extended lower = IncompleteGammaP(static_cast<Extended>(df) / 2, x / 2, fault);
    // Rounding in the subtraction could leave the range of a probability.
    return std::clamp(Extended(1) - lower, Extended(0), Extended(1));
}

// For f = 1 with 4 and 4 degrees of freedom, x = 4 / 8 = 0.5 and by symmetry the tail is 0.5.
Extended fUpper(Extended f, std::int32_t df1, std::int32_t df2) {
    if (f <= 0)
        return 1;
    const Extended d1 = df1;
    const Extended d2 = df2;
    int fault = 0;
    // P(F > f) = I_x(df2/2, df1/2) with x = df2 / (df2 + df1 f).
    const Extended p = IncompleteBeta(d2 / 2, d1 / 2, d2 / (d2 + d1 * f), fault);
    return std::clamp(p, Extended(0), Extended(1));
}

struct LevelSums {
    std::vector<std::int64_t> count;
    std::vector<Extended> mean;
    std::vector<Extended> ss; // about the level's mean
};

// Level numbers must lie below `levels`. The means are finished before the second pass, which sums
// squared distances from them: values 1 and 3 in a level give mean 2 and sum of squares 2. A level
// without values keeps zeros. Bartlett's test passes residuals here, Levene's the absolute
// deviations.
LevelSums levelSums(std::span<const Extended> x, std::span<const std::uint32_t> level, std::uint32_t levels) {
    LevelSums s;
    s.count.assign(levels, 0);
    s.mean.assign(levels, 0);
    s.ss.assign(levels, 0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        ++s.count[level[i]];
        s.mean[level[i]] += x[i];
    }
    for (std::uint32_t l = 0; l < levels; ++l)
        if (s.count[l] > 0)
            s.mean[l] /= static_cast<Extended>(s.count[l]);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const Extended e = x[i] - s.mean[level[i]];
        s.ss[level[i]] += e * e;
    }
    return s;
}

} // namespace

std::vector<std::vector<int>> modelTerms(const AnalysisState& state) {
    std::vector<std::vector<int>> terms;
    // Leaves out the last line. Writing i + 1 < size() keeps an empty list from wrapping around,
    // as size() - 1 would.
    for (std::size_t i = 0; i + 1 < state.lines.size(); ++i) {
        const ModelLine& line = state.lines[i];
        std::vector<int> columns;
        for (const auto& name : factorList(line.text, lineType(line.text)))
            columns.push_back(state.variableIndex(name));
        terms.push_back(std::move(columns));
    }
    return terms;
}

// Removes the cell means of one term after another and repeats, because taking out one term can
// bring back a mean in another when the cells are unequal in size. With a single term the first
// pass does the work and the second finds nothing left to move. An empty input counts as
// converged.
std::vector<Extended> modelResiduals(const AnalysisRows& rows, const std::vector<std::vector<int>>& terms,
                                     bool& converged) {
    std::vector<Extended> r = rows.deviations();
    converged = true;
    if (r.empty())
        return r;
    // Taken before anything is subtracted: both the stopping rule and the noise test are relative
    // to the data as they came in.
    const Extended scale = largestMagnitude(r);

    std::vector<Grouping> cells;
    for (const auto& t : maximalTerms(terms))
        cells.push_back(rows.group(t));
    if (cells.empty()) { // the mean alone
        Extended sum = 0;
        for (const Extended v : r)
            sum += v;
        const Extended mean = sum / static_cast<Extended>(r.size());
        for (Extended& v : r)
            v -= mean;
    }

    std::vector<std::vector<Extended>> inverseCount;
    std::uint32_t widest = 0;
    for (const Grouping& g : cells) {
        // Counts the rows of each cell and inverts the counts once, so that the passes multiply
        // instead of dividing. Each cell number below cellCount must occur, or a zero would be
        // inverted.
        std::vector<Extended> inv(g.cellCount, 0);
        for (const std::uint32_t c : g.cell)
            inv[c] += 1;
        for (Extended& v : inv)
            v = 1 / v;
        inverseCount.push_back(std::move(inv));
        widest = std::max(widest, g.cellCount);
    }
    // One buffer serves all the groupings, so it is as long as the largest and each term clears
    // just its own part.
    std::vector<Extended> sum(widest);
    // Without cells the mean has already been removed and the loop is skipped.
    converged = cells.empty();
    for (int pass = 0; pass < kMaxPasses && !converged; ++pass) {
        Extended moved = 0;
        // Each term works on what the previous one left. `moved` keeps the largest cell mean met
        // in the whole pass, so the loop ends when all terms have settled together.
        for (std::size_t t = 0; t < cells.size(); ++t) {
            const Grouping& g = cells[t];
            std::fill(sum.begin(), sum.begin() + g.cellCount, Extended(0));
            for (std::size_t i = 0; i < r.size(); ++i)
                sum[g.cell[i]] += r[i];
            for (std::uint32_t c = 0; c < g.cellCount; ++c) {
                sum[c] *= inverseCount[t][c];
                moved = std::max(moved, std::fabs(sum[c]));
            }
            for (std::size_t i = 0; i < r.size(); ++i)
                r[i] -= sum[g.cell[i]];
        }
        converged = moved <= kSettledRatio * scale;
    }
    // Compares the largest leftover with the original scale. Without this step the tests would
    // judge the pattern of rounding errors as if it were data.
    if (largestMagnitude(r) <= kNoiseRatio * scale)
        std::fill(r.begin(), r.end(), Extended(0));
    return r;
}

NormalityCheck residualNormality(std::span<const Extended> residuals) {
    NormalityCheck out;
    out.n = static_cast<int>(residuals.size());
    if (out.n < 3) {
        out.gap = CheckGap::TooFewValues;
        return out;
    }
    // A sorted copy, since the caller's residuals must keep their row order; it also makes equal
    // values show by comparing the two ends.
    std::vector<Extended> sorted(residuals.begin(), residuals.end());
    std::sort(sorted.begin(), sorted.end());
    if (sorted.front() == sorted.back()) {
        out.gap = CheckGap::NoSpread;
        return out;
    }
    const ShapiroWilkResult sw = shapiroWilkTest(sorted);
    if (sw.fault == kSwNoRange) {
        out.gap = CheckGap::NoSpread;
        return out;
    }
    if (sw.fault == kSwTooFew) {
        out.gap = CheckGap::TooFewValues;
        return out;
    }
    out.w = sw.w;
    out.p = std::clamp(sw.pw, Extended(0), Extended(1));
    out.largeSample = sw.largeSample;
    return out;
}

// Bartlett's test compares the logarithm of the pooled variance with those of the levels. Two
// levels of three residuals with sums of squares 2 and 8 have variances 1 and 4, pooled 2.5. The
// numerator is 4 ln 2.5 - 2 ln 4 = 0.893, the correction 1 + (1 - 0.25) / 3 = 1.25 and the
// statistic 0.714 with 1 degree of freedom.
VarianceCheck bartlettTest(std::span<const Extended> residuals, std::span<const std::uint32_t> level,
                           std::uint32_t levels) {
    VarianceCheck out;
    if (levels < 2) {
        out.gap = CheckGap::TooFewValues;
        return out;
    }
    const LevelSums s = levelSums(residuals, level, levels);
    Extended pooled = 0;
    for (std::uint32_t l = 0; l < levels; ++l) {
        // One value leaves no degree of freedom, and the loop below divides by it.
        if (s.count[l] < 2) {
            out.gap = CheckGap::SmallLevel;
            return out;
        }
        pooled += s.ss[l];
    }
    const Extended scale = pooled;
    if (pooled == 0) {
        out.gap = CheckGap::NoSpread;
        return out;
    }
    const auto n = static_cast<Extended>(residuals.size());
    const Extended k = levels;
    Extended sumLog = 0;
    Extended sumInverse = 0;
    for (std::uint32_t l = 0; l < levels; ++l) {
        // A level without variation would send the logarithm to minus infinity. The limit is
        // relative to the pooled sum, so rounding residue counts as zero too.
        if (s.ss[l] <= kNoiseRatio * scale) {
            out.gap = CheckGap::ZeroVariance;
            return out;
        }
        const auto df = static_cast<Extended>(s.count[l] - 1);
        sumLog += df * std::log(s.ss[l] / df);
        sumInverse += 1 / df;
    }
    const Extended dfWithin = n - k;
    const Extended numerator = dfWithin * std::log(pooled / dfWithin) - sumLog;
    const Extended correction = 1 + (sumInverse - 1 / dfWithin) / (3 * (k - 1));
    // With equal variances rounding can push the numerator just below zero.
    out.statistic = std::max(numerator / correction, Extended(0));
    out.df1 = static_cast<std::int32_t>(levels - 1);
    out.p = chiSquareUpper(out.statistic, out.df1);
    return out;
}

// Levene's test in its median form: a one-way analysis of variance on the distances of the
// residuals from their level's median.
VarianceCheck leveneMedianTest(std::span<const Extended> residuals, std::span<const std::uint32_t> level,
                               std::uint32_t levels) {
    VarianceCheck out;
    if (levels < 2) {
        out.gap = CheckGap::TooFewValues;
        return out;
    }
    const std::size_t n = residuals.size();
    // Must precede the subtraction n - levels, which is unsigned and becomes the divisor of the
    // within mean square.
    if (n <= levels) {
        out.gap = CheckGap::NoDfLeft;
        return out;
    }
    // The residuals grouped by level (a counting sort), each level's median taken in place.
    std::vector<std::size_t> start(levels + 1, 0);
    // Counts go one place up so that the running sum turns them into start offsets: levels 0, 1, 0
    // give 0, 2, 1 and then 0, 2, 3, that is, level 0 at 0..1 and level 1 at 2.
    for (std::size_t i = 0; i < n; ++i)
        ++start[level[i] + 1];
    for (std::uint32_t l = 0; l < levels; ++l)
        start[l + 1] += start[l];
    std::vector<Extended> byLevel(n);
    // A separate copy advances while filling, because the medians still need the offsets in
    // `start`.
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        byLevel[next[level[i]]++] = residuals[i];
    std::vector<Extended> median(levels, 0);
    for (std::uint32_t l = 0; l < levels; ++l) {
        const auto first = byLevel.begin() + static_cast<std::ptrdiff_t>(start[l]);
        const auto count = static_cast<std::ptrdiff_t>(start[l + 1] - start[l]);
        const auto middle = first + count / 2;
        std::nth_element(first, middle, first + count);
        median[l] = *middle;
        // nth_element leaves the smaller half in front of the middle, so its maximum is the other
        // central value. For 4, 1, 3, 2 the middle is 3, the maximum before it 2 and the median
        // 2.5.
        if (count % 2 == 0)
            median[l] = (median[l] + *std::max_element(first, middle)) / 2;
    }

    std::vector<Extended> z(n);
    for (std::size_t i = 0; i < n; ++i)
        z[i] = std::fabs(residuals[i] - median[level[i]]);
    const LevelSums s = levelSums(z, level, levels);
    Extended grand = 0;
    for (const Extended v : z)
        grand += v;
    grand /= static_cast<Extended>(n);
    Extended between = 0;
    Extended within = 0;
    Extended total = 0;
    for (std::uint32_t l = 0; l < levels; ++l) {
        const Extended e = s.mean[l] - grand;
        between += static_cast<Extended>(s.count[l]) * e * e;
        within += s.ss[l];
    }
    for (const Extended v : z)
        total += (v - grand) * (v - grand);
    // Also catches a zero `within`, which would be the divisor of F; `total` gives the scale
    // against which it counts as noise.
    if (within <= kNoiseRatio * total || total == 0) {
        out.gap = CheckGap::NoSpread;
        return out;
    }
    out.df1 = static_cast<std::int32_t>(levels - 1);
    out.df2 = static_cast<std::int32_t>(n - levels);
    // With two levels and six residuals the degrees of freedom are 1 and 4, so sums of squares 6
    // and 8 give F = 6 / 2 = 3.
    out.statistic = (between / out.df1) / (within / out.df2);
    out.p = fUpper(out.statistic, out.df1, out.df2);
    return out;
}

} // namespace kolpex
