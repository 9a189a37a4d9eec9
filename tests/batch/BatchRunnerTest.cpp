#include "batch/BatchRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace kolpex::batch;

namespace {

struct BatchResult {
    int status;
    std::string out, err;
};

BatchResult run(const std::string& json) {
    std::ostringstream out, err;
    const int status = runAnalysisText(json, ".", 1, out, err);
    return {status, out.str(), err.str()};
}

TEST(BatchRunner, WritesTheReportExactly) {
    const BatchResult r = run(R"({"analysis": "relatorio", "text": "Título\r\nlinha 2\r\n"})");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Título\r\nlinha 2\r\n");
    EXPECT_EQ(r.err, "");
}

TEST(BatchRunner, BadFilesAndFieldsExitWithTwoNamingTheField) {
    const struct {
        const char* json;
        const char* inMessage;
    } cases[] = {
        {"{not json", "arquivo de análise inválido"},
        {"[1, 2]", "objeto JSON"},
        {R"({"analysis": "relatorio", "text": "x", "n": 1e999999})", "arquivo de análise inválido"},
        {R"({"text": "x"})", "\"analysis\" ausente"},
        {R"({"analysis": "nada"})", "análise desconhecida \"nada\""},
        {R"({"analysis": "relatorio"})", "\"text\" ausente"},
        {R"({"analysis": "relatorio", "text": 3})", "\"text\" deve ser um texto"},
        {R"({"analysis": "relatorio", "text": "x", "answers": {"Salvar?": "talvez"}})", "\"answers\""},
    };
    for (const auto& c : cases) {
        const BatchResult r = run(c.json);
        EXPECT_EQ(r.status, 2) << c.json;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.json;
    }
}

TEST(BatchRunner, MissingAnalysisFileIsStatusTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(runAnalysisFile("does/not/exist.json", std::nullopt, out, err), 2);
    EXPECT_NE(err.str().find("does/not/exist.json"), std::string::npos);
}

// Every example analysis file runs through the command table and prints its golden report, so a
// command missing from the table cannot go unnoticed.
TEST(BatchRunner, ExampleAnalysisFilesPrintTheirGoldenReports) {
    for (const char* name : {"dic", "dbc", "fatorial", "hierarquico", "parcelas_subdivididas"}) {
        const std::string root = KOLPEX_SOURCE_DIR;
        std::ostringstream out, err;
        EXPECT_EQ(runAnalysisFile(root + "/examples/anova/" + name + ".json", 1, out, err), 0)
            << name << err.str();
        std::ifstream golden(root + "/tests/golden/anava_" + name + "/esperado.txt", std::ios::binary);
        const std::string expected{std::istreambuf_iterator<char>(golden), std::istreambuf_iterator<char>()};
        EXPECT_EQ(out.str(), expected) << name;
    }
}

} // namespace
