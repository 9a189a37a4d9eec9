/*
 * Turns ascending means into groups of positions that do not differ, by a single critical
 * difference, by one difference per span or by recursive splitting. Each rule clears the
 * GroupsTable and then appends to it, and the order of appending gives the groups their numbers.
 * The means must already be sorted, since the rules look only at runs of neighbouring positions.
 */
#include "anova_followup/MeanGrouping.h"

#include "core/ReportFormat.h"
#include "numeric/Distributions.h"

#include <cmath>

namespace kolpex {

void DmsGroups(const MeansTable& sorted, Extended dms, GroupsTable& groups) {
    groups.clear();
    const int k = sorted.size();
    int j = 1;
    for (int i = 1; i <= k; ++i) {
        if (j < i)
            j = i;
        // last(i) never decreases with i, so one forward sweep finds them all.
        while (j < k && sorted.mean(j + 1) <= sorted.mean(i) + dms)
            ++j;
        // With means 1, 2, 3.5 and 6 and dms 2 this keeps 1..2, 2..3 and 4..4; the run from 3 also
        // ends at 3 and is dropped as part of 2..3.
        if (groups.count() == 0 || j > groups.lastAppended().last)
            groups.append({i, j});
    }
}

std::function<Extended(int)> SnkCriticalDifference(const MeansTable& sorted, const ErrorTerm& error,
                                                   Extended alpha, StudentizedRangeCache& cache) {
    const Extended se = std::sqrt(error.ms / sorted.harmonicReplication);
    // The cache is held by reference and must outlive the returned function; the other values are
    // copied, so sorted is not needed after the call.
    return [se, error, alpha, &cache](int span) -> Extended {
        return error.df < 1 ? 0 : cache.upper(span, error.df, alpha) * se;
    };
}

std::string SnkGroups(const MeansTable& sorted, const std::function<Extended(int span)>& criticalDifference,
                      GroupsTable& groups) {
    groups.clear();
    const int k = sorted.size();
    std::vector<MeanGroup> kept;
    std::string lines;
    for (int p = k; p >= 2; --p) {
        const Extended dms = criticalDifference(p);
        lines += std::to_string(p) + "          " + General(dms) + "\r\n";
        for (int i = 1; i + p - 1 <= k; ++i) {
            const int last = i + p - 1;
            if (!(sorted.mean(last) <= sorted.mean(i) + dms))
                continue;
            bool contained = false;
            // Spans shrink, so a range inside an accepted one is already settled. With means 1, 2,
            // 3, 7 and differences 5, 4, 3 for spans 4, 3, 2, only 1..3 is kept, and position 4 is
            // added alone below.
            for (const MeanGroup& g : kept)
                if (g.first <= i && last <= g.last) {
                    contained = true;
                    break;
                }
            if (!contained) {
                kept.push_back({i, last});
                groups.append({i, last});
            }
        }
    }
    lines += Rule() + "\r\n";
    for (int i = 1; i <= k; ++i) {
        bool contained = false;
        for (const MeanGroup& g : kept)
            if (g.first <= i && i <= g.last) {
                contained = true;
                break;
            }
        if (!contained)
            groups.append({i, i});
    }
    return lines;
}

ScottKnottPartition BestPartition(const MeansTable& sorted, int first, int last) {
    const Extended g = static_cast<Extended>(last - first + 1);
    Extended total = 0;
    Extended squares = 0;
    for (int i = first; i <= last; ++i) {
        total += sorted.mean(i);
        squares += sorted.mean(i) * sorted.mean(i);
    }
    ScottKnottPartition best;
    best.ss = squares - total * total / g;
    best.split = first - 1;
    const Extended correction = total * total / g;
    Extended left = 0;
    for (int s = first; s < last; ++s) {
        left += sorted.mean(s);
        const Extended k1 = static_cast<Extended>(s - first + 1);
        const Extended right = total - left;
        const Extended b0 = left * left / k1 + right * right / (g - k1) - correction;
        // Means 1, 2, 6 give 6 for a split after the first and 13.5 after the second, so split
        // becomes 2. On a tie the leftmost split stays, and the start of -1 lets even a b0 of 0 be
        // taken.
        if (b0 > best.b0max) {
            best.b0max = b0;
            best.split = s;
        }
    }
    return best;
}

ScottKnottStatistic ScottKnottTest(const ScottKnottPartition& part, int g, const ErrorTerm& error,
                                   Extended r) {
    const Extended means = static_cast<Extended>(g);
    const Extended v = static_cast<Extended>(error.df);
    // Pools the scatter of the means with the error variance of one mean: ss 14, g 3, v 12, ms 2
    // and r 4 give (14 + 6) / 15 = 1.333.
    const Extended variance = (part.ss + v * error.ms / r) / (means + v);
    ScottKnottStatistic s;
    s.lambda = 1.3759691969420543306L * part.b0max / variance; // pi / (2 (pi - 2))
    s.nu = means / 1.1415926535897932385L;                     // g / (pi - 2)
    // All means equal leave 0/0 when the error has no degree of freedom: no evidence of a split.
    s.p = s.lambda > 0 ? 1 - ChiSquareCdf(s.lambda, s.nu) : 1;
    return s;
}

namespace {

void scottKnottSplit(const MeansTable& sorted, int first, int last, const ErrorTerm& error, Extended alpha,
                     GroupsTable& groups) {
    if (first == last) {
        groups.append({first, first});
        return;
    }
    const ScottKnottPartition part = BestPartition(sorted, first, last);
    const ScottKnottStatistic test =
        ScottKnottTest(part, last - first + 1, error, sorted.harmonicReplication);
    if (test.p <= alpha) {
        // The left part goes first so that groups are numbered by ascending position. A p equal to
        // alpha splits, whereas in DmsGroups a difference equal to dms does not separate.
        scottKnottSplit(sorted, first, part.split, error, alpha, groups);
        scottKnottSplit(sorted, part.split + 1, last, error, alpha, groups);
    } else {
        groups.append({first, last});
    }
}

} // namespace

void ScottKnottGroups(const MeansTable& sorted, const ErrorTerm& error, Extended alpha, GroupsTable& groups) {
    groups.clear();
    if (sorted.size() > 0)
        scottKnottSplit(sorted, 1, sorted.size(), error, alpha, groups);
}

} // namespace kolpex
