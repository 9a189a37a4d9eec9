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

const fs::path kSource = KOLPEX_SOURCE_DIR;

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
    EXPECT_EQ(report.text(),
              readFile(kSource / "tests/golden/anava_dbc/esperado.txt") + readFile(golden / "esperado.txt"));
    EXPECT_TRUE(ui.log().empty());
}

TEST(ResidualGolden, ExampleFileIsTheGoldenCase) {
    EXPECT_EQ(nlohmann::json::parse(readFile(kSource / "examples/anova/dbc_diagnostico.json")),
              nlohmann::json::parse(readFile(kSource / "tests/golden/diagnostico_dbc/analise.json")));
}

TEST(ResidualGolden, DiagnosticsMustBeTrueOrFalse) {
    test::IsolatedFolder folder;
    auto file = nlohmann::json::parse(readFile(kSource / "tests/golden/diagnostico_dbc/analise.json"));
    file["diagnostics"] = "sim";
    ScriptedInteraction ui;
    ReportDocument report, startup;
    BatchContext ctx{file, ui, report, startup, kSource / "examples/anova"};
    EXPECT_THROW(runAnavaBatch(ctx), FieldError);
    EXPECT_TRUE(report.text().empty());
}

} // namespace
