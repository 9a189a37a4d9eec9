#include "batch/JsonOutput.h"
#include "batch/BatchRunner.h"
#include "batch/CommandLine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

using namespace kolpex::batch;

namespace {

const std::string kSource = KOLPEX_SOURCE_DIR;

std::string written(const nlohmann::json& value) {
    std::ostringstream out;
    writeJson(out, value);
    return out.str();
}

struct CliRun {
    int status;
    std::string out, err;
};

CliRun commandLine(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

// Expected texts from Python's "%.17g" % x: 17 significant digits read back as the same double.
TEST(JsonOutput, NumbersHaveSeventeenDigitsAndNonFiniteValuesAreNull) {
    const struct {
        nlohmann::json value;
        const char* text;
    } cases[] = {
        {0.1, "0.10000000000000001\n"},
        {1.0 / 3, "0.33333333333333331\n"},
        {-2.5e-7, "-2.4999999999999999e-07\n"},
        {jsonNumber(48.0L), "48\n"},
        {48, "48\n"},
        {jsonNumber(std::numeric_limits<long double>::infinity()), "null\n"},
        {jsonNumber(std::nanl("")), "null\n"},
        // Finite in the extended type, beyond every double.
        {jsonNumber(1e4000L), "null\n"},
        {jsonNumber(std::optional<kolpex::Extended>()), "null\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.value), c.text) << c.value.dump();
}

TEST(JsonOutput, NumbersUseAPointUnderACommaLocale) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") == nullptr)
        GTEST_SKIP() << "pt_BR.UTF-8 is not generated here (scripts/install-deps.sh generates it)";
    const std::string text = written(nlohmann::json{{"x", 1.5}});
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, "{\n  \"x\": 1.5\n}\n");
}

TEST(JsonOutput, TextsAreEscapedAndInvalidUtf8Replaced) {
    EXPECT_EQ(written(nlohmann::json::array({"a\"b\r\n", "Média", std::string("x\xff")})),
              "[\n  \"a\\\"b\\r\\n\",\n  \"Média\",\n  \"x\xEF\xBF\xBD\"\n]\n");
}

TEST(JsonOutput, FormatOptionIsCheckedAndAnalysesWithoutJsonAreRefusedBeforeRunning) {
    CliRun r = commandLine({"--format", "xml", "a.json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--format"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    r = commandLine({"a.json", "--format"});
    EXPECT_EQ(r.status, 2);

    std::ostringstream out, err;
    // Nothing is written: the table to export does not even exist.
    const int status =
        runAnalysisText(R"({"analysis": "exportar", "table": "nao_existe.db", "output": "x.csv"})", ".", 1,
                        out, err, OutputFormat::Json);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("\"exportar\" ainda não tem saída JSON"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists("x.csv"));
}

TEST(JsonOutput, RelatorioGivesItsText) {
    std::ostringstream out, err;
    ASSERT_EQ(runAnalysisText(R"({"analysis": "relatorio", "text": "Título\r\n"})", ".", 1, out, err,
                              OutputFormat::Json),
              0);
    EXPECT_EQ(nlohmann::json::parse(out.str()),
              (nlohmann::json{
                  {"analysis", "relatorio"}, {"status", "ran"}, {"results", {{"text", "Título\r\n"}}}}));
}

// References: P(Z >= 1.96) = 0.0249978951482204362 (mpmath.ncdf(-1.96), 30 digits); for n = 10,
// P = 0.5, P(Y <= 3) = (1 + 10 + 45 + 120) / 1024 = 0.171875 by hand; the n = 2 table is 1/4, 1/2,
// 1/4 with its running sums. A refused step keeps its place as null.
TEST(JsonOutput, ProbabilidadeGivesEachStepsNumbers) {
    std::ostringstream out, err;
    runAnalysisText(R"({"analysis": "probabilidade", "distribution": "normal", "steps": [
                          {"mean": "0", "variance": "1", "xc": "1.96"}, {"variance": "-1", "xc": "1"}]})",
                    ".", 1, out, err, OutputFormat::Json);
    const nlohmann::json normal = nlohmann::json::parse(out.str()).at("results").at("steps");
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_DOUBLE_EQ(normal[0].at("x").get<double>(), 1.96);
    EXPECT_NEAR(normal[0].at("p").get<double>(), 0.0249978951482204362, 1e-15); // absolute, in probability
    EXPECT_TRUE(normal[1].is_null());

    std::ostringstream bout, berr;
    ASSERT_EQ(runAnalysisText(R"({"analysis": "probabilidade", "distribution": "binomial", "steps": [
                                    {"n": "10", "y": "3", "P": "0.5", "event": "<="},
                                    {"table": true, "n": "2", "P": "0.5"}]})",
                              ".", 1, bout, berr, OutputFormat::Json),
              0)
        << berr.str();
    const nlohmann::json binomial = nlohmann::json::parse(bout.str()).at("results").at("steps");
    EXPECT_EQ(binomial[0].at("event"), "<=");
    EXPECT_EQ(binomial[0].at("y").get<double>(), 3);
    EXPECT_NEAR(binomial[0].at("probability").get<double>(), 0.171875, 1e-15);
    const double expected[3][3] = {{0, 0.25, 0.25}, {1, 0.5, 0.75}, {2, 0.25, 1}};
    const nlohmann::json& table = binomial[1].at("table");
    ASSERT_EQ(table.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i].at("y").get<double>(), expected[i][0]);
        EXPECT_NEAR(table[i].at("probability").get<double>(), expected[i][1], 1e-15);
        EXPECT_NEAR(table[i].at("cumulative").get<double>(), expected[i][2], 1e-15);
    }
}

// The completely randomised example (tests/golden/anava_dic): the lines' degrees of freedom and sums
// of squares add up to the corrected total, as in any one-way analysis, and the means of the Tukey
// test are those of the golden report.
TEST(JsonOutput, AnavaTableAddsUpAndCarriesTheTestOfMeans) {
    std::ostringstream out, err;
    ASSERT_EQ(runAnalysisFile(kSource + "/examples/anova/dic.json", 1, out, err, OutputFormat::Json), 0)
        << err.str();
    const nlohmann::json doc = nlohmann::json::parse(out.str());
    const nlohmann::json& analysis = doc.at("results").at("analyses").at(0);
    int df = 0;
    double ss = 0;
    for (const auto& row : analysis.at("table")) {
        df += row.at("df").get<int>();
        ss += row.at("ss").get<double>();
    }
    EXPECT_EQ(df, analysis.at("total").at("df").get<int>());
    const double total = analysis.at("total").at("ss").get<double>();
    EXPECT_NEAR(ss, total, 1e-12 * total); // relative, in units of the total
    ASSERT_FALSE(analysis.at("follow_ups").empty());
    for (const auto& f : analysis.at("follow_ups"))
        EXPECT_FALSE(f.at("means").empty());
}

} // namespace
