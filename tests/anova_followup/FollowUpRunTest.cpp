// The follow-ups inside a running analysis: options per slot, replication, the error trap, the
// work files and the time a large factor takes.
#include "anova_followup/FollowUpDispatcher.h"
#include "anova_followup/FollowUpMessages.h"
#include "anova_followup/GroupsTable.h"
#include "anova_followup/MeansTable.h"

#include "../anova/AnovaTestSupport.h"
#include "../anova/IsolatedFolder.h"
#include "../anova/MemoryTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

using namespace kolpex;
using namespace kolpex::test;

namespace {

struct Outputs {
    AnalysisState state;
    ScriptedInteraction ui;
    ReportDocument report;
    ReportDocument startup;
};

void request(AnalysisState& s, const std::vector<std::pair<TestCode, double>>& slots) {
    ModelLine& line = s.lines.front();
    line.optionCount = static_cast<int>(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        line.slots[i].test = slots[i].first;
        line.slots[i].alpha = static_cast<Extended>(slots[i].second);
    }
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class FollowUpRun : public ::testing::Test {
protected:
    IsolatedFolder folder_;
};

TEST_F(FollowUpRun, UnequalReplicationUsesTheHarmonicMeanAndClampedAlphaIsKept) {
    // Levels 1, 2, 3 with 4, 4 and 2 rows: r = 3 / (1/4 + 1/4 + 1/2) = 3.
    // Means 2.5, 6.5 and 10.5; residual SS = 5 + 5 + 0.5 = 10.5 on 7 df.
    const MemoryTable table = numericTable(
        {"T", "Y"}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 10}, {3, 11}});
    Outputs run;
    run.state = finishedModel({"T"}, table, {{"Y", {}}});
    request(run.state, {{TestCode::Tukey, 0.2}, {TestCode::Lsd, 0.7}});
    ASSERT_EQ(runAnava(run.state, &table, run.report, run.startup, run.ui, MakeFollowUpRunner()),
              AnavaOutcome::Ran);
    const std::string& text = run.report.text();
    EXPECT_EQ(occurrences(text, "Média harmonica do número de repetições (r): 3\r\n"), 2u);
    // sqrt(1.5/3) = sqrt(0.5) = 0.707106781186547524...
    EXPECT_EQ(occurrences(text, "Erro padrão: 0.707106781186548\r\n"), 2u);
    EXPECT_NE(text.find("  NMS: 0.1\r\n"), std::string::npos);
    EXPECT_NE(text.find("  NMS: 0.05\r\n"), std::string::npos);
    EXPECT_NE(text.find("1                                      2.500000 a1 "), std::string::npos);
    EXPECT_NE(text.find("3                                     10.500000 "), std::string::npos);
    // Tukey's corrected alpha goes back into the request; LSD's does not.
    EXPECT_DOUBLE_EQ(static_cast<double>(run.state.lines[0].slots[0].alpha), 0.1);
    EXPECT_DOUBLE_EQ(static_cast<double>(run.state.lines[0].slots[1].alpha), 0.7);
    EXPECT_TRUE(run.ui.log().empty());
    EXPECT_FALSE(std::filesystem::exists(MeansWorkFile::kFileName));
    EXPECT_FALSE(std::filesystem::exists(GroupsTable::kFileName));
}

TEST_F(FollowUpRun, AFailingSlotIsReportedAndTheNextOneRuns) {
    // A folder in the way of the groups file makes every test fail to write it.
    std::filesystem::create_directory(GroupsTable::kFileName);
    const MemoryTable table = numericTable({"T", "Y"}, {{1, 1}, {1, 2}, {2, 5}, {2, 7}});
    Outputs run;
    run.state = finishedModel({"T"}, table, {{"Y", {}}});
    request(run.state, {{TestCode::Tukey, 0.05}, {TestCode::ScottKnott, 0.05}});
    ASSERT_EQ(runAnava(run.state, &table, run.report, run.startup, run.ui, MakeFollowUpRunner()),
              AnavaOutcome::Ran);
    // The scripted log shows the message's line break as a blank.
    std::string expected = std::string("error: ") + followup_msg::kDataProblem;
    std::replace(expected.begin(), expected.end(), '\r', ' ');
    ASSERT_EQ(run.ui.log().size(), 2u);
    for (const auto& line : run.ui.log())
        EXPECT_EQ(line, expected);
    EXPECT_NE(run.report.text().find("TABELA DE ANÁLISE DE VARIÂNCIA"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(MeansWorkFile::kFileName)) << "removed also on failure";
}

TEST_F(FollowUpRun, HundredLevelsThroughFiveTestsUnderASecond) {
    std::vector<std::vector<double>> rows;
    for (int level = 1; level <= 100; ++level)
        for (int rep = 0; rep < 3; ++rep)
            rows.push_back({static_cast<double>(level), std::sin(level * 0.7) * 10 + rep * 0.5});
    const MemoryTable table = numericTable({"T", "Y"}, rows);
    Outputs run;
    run.state = finishedModel({"T"}, table, {{"Y", {}}});
    request(run.state, {{TestCode::Tukey, 0.05},
                        {TestCode::Snk, 0.05},
                        {TestCode::Bonferroni, 0.05},
                        {TestCode::Lsd, 0.05},
                        {TestCode::ScottKnott, 0.05}});
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runAnava(run.state, &table, run.report, run.startup, run.ui, MakeFollowUpRunner()),
              AnavaOutcome::Ran);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("100 levels, five tests: %.3f s\n", seconds);
    EXPECT_LT(seconds, 1.0);
    EXPECT_TRUE(run.ui.log().empty());
    EXPECT_EQ(occurrences(run.report.text(), "Tratamentos                             Médias"), 5u);
}

} // namespace
