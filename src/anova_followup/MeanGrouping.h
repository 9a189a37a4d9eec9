#pragma once

#include "anova_followup/ComparisonMethods.h"
#include "anova_followup/GroupsTable.h"
#include "anova_followup/MeansTable.h"

#include <functional>
#include <string>

namespace kolpex {

// Groups from one critical difference over the ascending means: for each position i the widest
// run i..j with mean[j] <= mean[i] + dms (equal to dms is not significant), kept when it reaches
// past the last group kept.
void DmsGroups(const MeansTable& sorted, Extended dms, GroupsTable& groups);

// Student-Newman-Keuls: one critical difference per span, widest span first; returns the span
// lines of the report (span, ten blanks, critical difference) and the closing rule.
std::string SnkGroups(const MeansTable& sorted, const std::function<Extended(int span)>& criticalDifference,
                      GroupsTable& groups);
// The critical difference of a span: q(1 - alpha; span, df) times the standard error of a mean.
std::function<Extended(int)> SnkCriticalDifference(const MeansTable& sorted, const ErrorTerm& error,
                                                   Extended alpha, StudentizedRangeCache& cache);

// Scott-Knott: binary splits of the ascending means while the likelihood-ratio statistic is
// significant; the groups are a partition written left to right.
struct ScottKnottPartition {
    Extended b0max = -1;
    int split = 0;
    Extended ss = 0;
};
ScottKnottPartition BestPartition(const MeansTable& sorted, int first, int last);

// The likelihood-ratio statistic of a split of g means, its chi-square degrees of freedom (real)
// and the probability of exceeding it.
struct ScottKnottStatistic {
    Extended lambda = 0;
    Extended nu = 0;
    Extended p = 1;
};
ScottKnottStatistic ScottKnottTest(const ScottKnottPartition& part, int g, const ErrorTerm& error,
                                   Extended r);
void ScottKnottGroups(const MeansTable& sorted, const ErrorTerm& error, Extended alpha, GroupsTable& groups);

} // namespace kolpex
