/*
 * Runs the analysis of variance driver over small in-memory tables and checks four things a caller
 * can observe: the outcome, the messages shown, the report text and whether the working file is
 * still on disk. Most tests go through runModel, which hands back state, messages and report
 * together. Those that need a null table, a damaged state or their own follow-up callback call
 * runAnava directly. Messages are compared as a whole ordered log, so an extra or repeated warning
 * fails a test as surely as a missing one.
 */
#include "anova/AnovaMessages.h"
#include "anova/WorkingFile.h"

#include "AnovaTestSupport.h"
#include "IsolatedFolder.h"
#include "MemoryTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

using namespace kolpex;
using namespace kolpex::test;
namespace fs = std::filesystem;

namespace {

using AnovaDriver = kolpex::test::InOwnFolder;

// Marks a missing cell in the literal tables; a response column holding nothing else counts as
// having no data.
constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

// The expected text goes through ScriptedInteraction::oneLine, so a message constant with line
// breaks can still be compared with a single log entry.
std::string logLine(const std::string& kind, const std::string& message) {
    return kind + ": " + ScriptedInteraction::oneLine(message);
}

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa". The part must not be empty, since an empty one matches at every position.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1))
        ++n;
    return n;
}

// Each cell is its column index modulo 3 and the three rows are identical, so every column is
// constant. V59, for example, is 2 throughout.
MemoryTable wideTable(int columns) {
    std::vector<ColumnDef> defs;
    std::vector<Cell> row;
    for (int c = 0; c < columns; ++c) {
        defs.push_back({"V" + std::to_string(c), ColumnType::Numeric, 30});
        row.push_back(double(c % 3));
    }
    return MemoryTable(defs, {row, row, row});
}

TEST_F(AnovaDriver, SixtyColumnsAtMost) {
    const MemoryTable wide = wideTable(61);
    AnovaRun run = runModel(wide, {"V0"}, {{"V1", {}}});
    EXPECT_EQ(run.outcome, AnavaOutcome::Refused);
    // A refusal leaves this flag set, whereas a run that reaches the end of the driver leaves it
    // false.
    EXPECT_TRUE(run.state.abandoned);
    EXPECT_EQ(run.ui.log(), (std::vector<std::string>{logLine("warning", anova_msg::kTooManyColumns)}));
    EXPECT_EQ(run.report.text(), "");
    EXPECT_FALSE(fs::exists(WorkingFile::kFileName));

    // The other side of the limit: 60 columns run without a message, even with the last column as
    // response and no variation in the data.
    const MemoryTable sixty = wideTable(60);
    const AnovaRun ok = runModel(sixty, {"V0"}, {{"V59", {}}});
    EXPECT_EQ(ok.outcome, AnavaOutcome::Ran);
    EXPECT_TRUE(ok.ui.log().empty());
}

// TRAT is a prefix of the real column TRATAMENTO, so this also shows that a partial name is not
// accepted as a match.
TEST_F(AnovaDriver, MisspeltFactorStopsBeforeAnyComputation) {
    const auto table = numericTable({"TRATAMENTO", "PROD"}, {{1, 2}, {2, 3}});
    const AnovaRun run = runModel(table, {"TRAT"}, {{"PROD", {}}});
    EXPECT_EQ(run.outcome, AnavaOutcome::Refused);
    EXPECT_EQ(run.ui.log(), (std::vector<std::string>{logLine("warning", anova_msg::kBadTerms)}));
    EXPECT_EQ(run.report.text(), "");
    EXPECT_FALSE(fs::exists(WorkingFile::kFileName));
}

// The 0 in Y has no logarithm but has a square root. Sqrt is listed between the two logarithms, so
// it must run after one failure and before another. With the untransformed analysis, which runs
// without being requested, that gives two tables and two warnings.
TEST_F(AnovaDriver, IllegalTransformationSkipsThatAnalysisOnly) {
    const auto table = numericTable({"A", "Y"}, {{1, 0}, {1, 2}, {2, 3}, {2, 5}});
    const AnovaRun run =
        runModel(table, {"A"}, {{"Y", {Transformation::Log10, Transformation::Sqrt, Transformation::Ln}}});
    EXPECT_EQ(run.outcome, AnavaOutcome::Ran);
    const std::string illegal = logLine("warning", anova_msg::kIllegalTransformation);
    EXPECT_EQ(run.ui.log(), (std::vector<std::string>{illegal, illegal}));
    const std::string& text = run.report.text();
    EXPECT_EQ(count(text, "TABELA DE ANÁLISE DE VARIÂNCIA"), 2u);
    EXPECT_EQ(count(text, "Variável sem transformação ( Y )"), 1u);
    EXPECT_EQ(count(text, "Raiz quadrada - SQRT ( Y )"), 1u);
    EXPECT_EQ(count(text, "Log10"), 0u);
    EXPECT_FALSE(run.state.abandoned) << "cleared at the end of the driver";
}

TEST_F(AnovaDriver, AResponseWithoutDataIsReportedAndTheNextRuns) {
    const auto table = numericTable({"A", "VAZIA", "Y"}, {{1, kNull, 1}, {1, kNull, 2}, {2, kNull, 4}});
    const AnovaRun run = runModel(table, {"A"}, {{"VAZIA", {}}, {"Y", {}}});
    EXPECT_EQ(run.outcome, AnavaOutcome::Ran);
    EXPECT_EQ(run.ui.log(), (std::vector<std::string>{logLine("warning", anova_msg::kNoData)}));
    EXPECT_EQ(count(run.report.text(), "TABELA DE ANÁLISE DE VARIÂNCIA"), 1u);
    EXPECT_NE(run.report.text().find(" Variável analisada: Y\r\n"), std::string::npos);

    // A table with no rows gives the same warning as a column with only missing values.
    const MemoryTable empty({{"A", ColumnType::Numeric, 30}, {"Y", ColumnType::Numeric, 30}}, {});
    const AnovaRun none = runModel(empty, {"A"}, {{"Y", {}}});
    EXPECT_EQ(none.ui.log(), (std::vector<std::string>{logLine("warning", anova_msg::kNoData)}));
    EXPECT_EQ(none.report.text(), "");
}

// Both tables list level 2 before level 1, so the reports match only if text levels are ordered
// and labelled as the numeric codes are. The row with 100 must drop out entirely, leaving 4
// observations of 5.
TEST_F(AnovaDriver, TextFactorsGiveTheSameTableAsNumericCodes) {
    const MemoryTable text({{"BLOCO", ColumnType::Text, 30}, {"Y", ColumnType::Numeric, 30}},
                           {{std::string("bloco 2"), 4.0},
                            {std::string("bloco 1"), 1.0},
                            {std::string("bloco 2"), 6.0},
                            {std::string("bloco 1"), 2.5},
                            {std::string("  "), 100.0}}); // a blank text is a missing level
    const auto numbers = numericTable({"BLOCO", "Y"}, {{2, 4}, {1, 1}, {2, 6}, {1, 2.5}});
    const AnovaRun a = runModel(text, {"BLOCO"}, {{"Y", {}}});
    const AnovaRun b = runModel(numbers, {"BLOCO"}, {{"Y", {}}});
    EXPECT_EQ(a.report.text(), b.report.text());
    EXPECT_EQ(a.state.totals.observations, 4.0L);
}

TEST_F(AnovaDriver, FollowUpsRunPerLineAndAFailureIsReportedThenTheNextLineRuns) {
    const auto table = numericTable({"A", "B", "Y"}, {{1, 1, 1}, {1, 2, 2}, {2, 1, 4}, {2, 2, 3}, {1, 1, 2}});
    AnalysisState state = finishedModel({"A", "erro=A*B", "B"}, table, {{"Y", {Transformation::Sqrt}}});
    ScriptedInteraction ui;
    ReportDocument report, startup;
    std::vector<std::string> calls;
    const FollowUpRunner followUps = [&](FollowUpContext& ctx, int line) {
        EXPECT_TRUE(fs::exists(WorkingFile::kFileName)) << "the working file lives while follow-ups run";
        calls.push_back(std::to_string(ctx.analysis) + ":" +
                        ctx.state.lines[static_cast<std::size_t>(line)].text);
        EXPECT_EQ(ctx.rows.size(), 5u);
        // Appended before the throw, so the report also shows that text written by a failing
        // follow-up is kept.
        ctx.report.append("[" + std::to_string(line) + "]");
        if (line == 0)
            throw std::runtime_error("falha");
    };
    EXPECT_EQ(runAnava(state, &table, report, startup, ui, followUps), AnavaOutcome::Ran);
    EXPECT_EQ(calls, (std::vector<std::string>{"0:A", "0:B", "1:A", "1:B"}));
    // The user sees this general message once per failure, not the exception's own text "falha".
    const std::string general = logLine("error", anova_msg::kProbableBlankFields);
    EXPECT_EQ(ui.log(), (std::vector<std::string>{general, general}));
    EXPECT_EQ(count(report.text(), "[0][2]"), 2u) << "each table is followed by its follow-ups";
    EXPECT_FALSE(fs::exists(WorkingFile::kFileName));
}

// A null table is refused silently, unlike the other refusals here, which each log a warning.
TEST_F(AnovaDriver, NoTableComputesNothing) {
    AnalysisState state;
    ScriptedInteraction ui;
    ReportDocument report, startup;
    EXPECT_EQ(runAnava(state, nullptr, report, startup, ui), AnavaOutcome::Refused);
    EXPECT_TRUE(ui.log().empty());
}

// The state is filled by hand without the finishing step that finishedModel supplies. The result
// is Failed rather than Refused, with one message and no working file left behind.
TEST_F(AnovaDriver, AnUnfinishedModelIsAnErrorNotACrash) {
    const auto table = numericTable({"A", "Y"}, {{1, 1}, {2, 2}});
    AnalysisState state;
    state.variables = {"A", "Y"};
    state.addLine("A");
    state.responses = {{"Y", {}}};
    ScriptedInteraction ui;
    ReportDocument report, startup;
    EXPECT_EQ(runAnava(state, &table, report, startup, ui), AnavaOutcome::Failed);
    EXPECT_EQ(ui.log().size(), 1u);
    EXPECT_FALSE(fs::exists(WorkingFile::kFileName));
}

} // namespace

namespace {

using AnovaDriverGuards = kolpex::test::InOwnFolder;

// Both names exist and the count is right; only the order differs from the table. Checking names
// or count alone would miss this, and using positions would read A from the Y column.
TEST_F(AnovaDriverGuards, AVariableListOfAnotherTableIsAnErrorNotWrongNumbers) {
    const auto table = kolpex::test::numericTable({"A", "Y"}, {{1, 1}, {2, 2}, {2, 3}});
    kolpex::AnalysisState state = kolpex::test::finishedModel({"A"}, table, {{"Y", {}}});
    state.variables = {"Y", "A"}; // the model dialog saw another table
    kolpex::ScriptedInteraction ui;
    kolpex::ReportDocument report, startup;
    EXPECT_EQ(kolpex::runAnava(state, &table, report, startup, ui), kolpex::AnavaOutcome::Failed);
    EXPECT_EQ(ui.log().size(), 1u);
    EXPECT_EQ(report.text(), "");
    EXPECT_FALSE(std::filesystem::exists(kolpex::WorkingFile::kFileName));
}

} // namespace
