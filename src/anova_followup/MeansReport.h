#pragma once

#include "anova/AnovaResults.h"
#include "anova/WorkingFile.h"
#include "anova_followup/ComparisonMethods.h"
#include "anova_followup/GroupsTable.h"
#include "anova_followup/MeansTable.h"

#include <string>

namespace kolpex {

// The label of a level: the factor's value in the given working record, a number as general
// text, a text as it is.
std::string LevelLabel(const WorkingFile& file, std::int64_t record, int factorColumn);

// The heading of a test's section up to, not including, the replication lines.
std::string LsdHeading(const ComparisonMethod& method, const std::string& column, Extended dms,
                       Extended alpha);
std::string SnkHeading(const std::string& column, Extended alpha);
std::string ScottKnottHeading(const std::string& column);
std::string ScottKnottAlphaLines(Extended alpha);

// The replication and standard-error lines, then one line per mean in ascending order with the
// labels of its groups ("a" + group number): every group column for the tests with a critical
// difference, only the groups holding the mean for Scott-Knott.
std::string PrintMeansGroups(const MeansTable& sorted, const std::vector<MeanGroup>& groups,
                             const ErrorTerm& error, bool compactLabels, const WorkingFile& file,
                             int factorColumn);

// The whole section of one test on sorted means: heading, groups, means. In a breakdown the SNK
// heading loses its title and closing rule, and Scott-Knott its heading, the caller having written
// its own. A `record` also receives the means, groups and critical differences.
std::string MeansTestSection(const ComparisonMethod& method, const MeansTable& sorted, const ErrorTerm& error,
                             Extended alpha, const std::string& column, const WorkingFile& file,
                             int factorColumn, StudentizedRangeCache& cache, bool breakdown,
                             MeansFollowUpResult* record = nullptr);

// The name of a follow-up in AnovaResults ("tukey", "snk", ...); empty for TestCode::None.
const char* followUpName(TestCode code);

// The means of a table with their labels and counts, in the table's order, into `record`.
void recordMeans(const MeansTable& means, const WorkingFile& file, int factorColumn,
                 MeansFollowUpResult& record);

} // namespace kolpex
