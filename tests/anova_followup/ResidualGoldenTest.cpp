// The residual checks asked in an analysis file: the analysis's own report unchanged, then the block
// of tests/golden/diagnostico_dbc/esperado.txt, which tests/golden/residual_reference.R wrote from R's
// shapiro.test, bartlett.test and the median-centred Levene test (see NOTAS.md there).
#include "anova/batch/AnavaBatch.h"

#include "../anova/IsolatedFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace kolpex;
using namespace kolpex::batch;
namespace fs = std::filesystem;

namespace {

// Runs whole analysis files through runAnavaBatch and compares the report text it leaves in a
// ReportDocument. Each run parses a JSON file, builds a BatchContext around fresh documents and a
// scripted user interface, then checks the outcome, the text and the log. Inputs and expected
// texts are found from this source root, so the tests do not depend on the current directory.
const fs::path kSource = KOLPEX_SOURCE_DIR;

// Binary mode keeps the \r\n line ends, which the comparisons with report text need. A file that
// cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ResidualGolden, BlockFollowsTheUnchangedReport) {
    test::IsolatedFolder folder;
    const fs::path golden = kSource / "tests/golden/diagnostico_dbc";
    const auto file = nlohmann::json::parse(readFile(golden / "analise.json"));
    ScriptedInteraction ui;
    ReportDocument report, startup;
    BatchContext ctx{file, ui, report, startup, kSource / "examples/anova"};
    EXPECT_EQ(runAnavaBatch(ctx), BatchOutcome::Ran);
    // The two texts are joined with nothing between them, so even an extra blank line at the seam
    // fails.
    EXPECT_EQ(report.text(),
              readFile(kSource / "tests/golden/anava_dbc/esperado.txt") + readFile(golden / "esperado.txt"));
    EXPECT_TRUE(ui.log().empty());
}

// A factorial with one value per cell leaves no residual: each test says so on its line, after the
// analysis's report, and no "nan" is printed.
TEST(ResidualGolden, TestsWithoutResidualsSaySo) {
    test::IsolatedFolder folder;
    // The temporary stream closes at the end of this statement, so the table is complete on disk
    // before the run reads it.
    std::ofstream(folder.path() / "saturado.csv") << "A,B,Y\n1,1,3.1\n1,2,7.4\n2,1,1.9\n2,2,12.5\n";
    const auto file = nlohmann::json::parse(R"({"analysis": "anava", "table": "saturado.csv",
        "model": ["A", "B", "A*B"], "responses": [{"name": "Y"}], "diagnostics": true})");
    ScriptedInteraction ui;
    ReportDocument report, startup;
    BatchContext ctx{file, ui, report, startup, folder.path()};
    EXPECT_EQ(runAnavaBatch(ctx), BatchOutcome::Ran);
    const std::string& text = report.text();
    // Cutting at the heading keeps the analysis's own lines out of the searches; without the
    // heading, substr throws and the test fails.
    const std::string block = text.substr(text.find("DIAGNÓSTICO DOS RESÍDUOS"));
    EXPECT_NE(block.find("        4  não calculado: resíduos sem variação\r\n"), std::string::npos);
    for (const char* line :
         {"A                    Bartlett (qui-quadrado)  não calculado: resíduos sem variação\r\n",
          "A                    Levene, mediana (F)      não calculado: resíduos sem variação\r\n",
          "B                    Bartlett (qui-quadrado)  não calculado: resíduos sem variação\r\n"})
        EXPECT_NE(block.find(line), std::string::npos) << line;
    // Searches the whole report, not just the block.
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_TRUE(ui.log().empty());
}

TEST(ResidualGolden, ExampleFileIsTheGoldenCase) {
    // Compared as parsed JSON, so layout and key order may differ, but values and array order may
    // not.
    EXPECT_EQ(nlohmann::json::parse(readFile(kSource / "examples/anova/dbc_diagnostico.json")),
              nlohmann::json::parse(readFile(kSource / "tests/golden/diagnostico_dbc/analise.json")));
}

TEST(ResidualGolden, DiagnosticsMustBeTrueOrFalse) {
    test::IsolatedFolder folder;
    auto file = nlohmann::json::parse(readFile(kSource / "tests/golden/diagnostico_dbc/analise.json"));
    // Only this field changes in an otherwise working file, so the exception comes from the
    // string.
    file["diagnostics"] = "sim";
    ScriptedInteraction ui;
    ReportDocument report, startup;
    BatchContext ctx{file, ui, report, startup, kSource / "examples/anova"};
    EXPECT_THROW(runAnavaBatch(ctx), FieldError);
    // The error must come before anything is written to the report.
    EXPECT_TRUE(report.text().empty());
}

} // namespace
