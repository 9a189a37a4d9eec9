#pragma once

#include "anova_followup/ComparisonMethods.h"
#include "anova_followup/GroupsTable.h"
#include "anova_followup/MeansTable.h"

#include <string>

namespace kolpex {

// Groups from one critical difference over the ascending means: for each position i the widest
// run i..j with mean[j] <= mean[i] + dms (equal to dms is not significant), kept when it reaches
// past the last group kept.
void DmsGroups(const MeansTable& sorted, Extended dms, GroupsTable& groups);

// Student-Newman-Keuls: one critical difference per span, widest span first; returns the span
// lines of the report (span, ten blanks, critical difference) and the closing rule.
std::string SnkGroups(const MeansTable& sorted, const ErrorTerm& error, Extended alpha,
                      StudentizedRangeCache& cache, GroupsTable& groups);

// Scott-Knott: binary splits of the ascending means while the likelihood-ratio statistic is
// significant; the groups are a partition written left to right.
struct ScottKnottPartition {
    Extended b0max = -1;
    int split = 0;
    Extended ss = 0;
};
ScottKnottPartition BestPartition(const MeansTable& sorted, int first, int last);
void ScottKnottGroups(const MeansTable& sorted, const ErrorTerm& error, Extended alpha, GroupsTable& groups);

} // namespace kolpex
