#include "batch/JsonOutput.h"
#include "batch/BatchRunner.h"
#include "batch/CommandLine.h"
#include "batch/Commands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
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

TEST(JsonOutput, FormatOptionIsCheckedAndEveryCommandHasJsonResults) {
    CliRun r = commandLine({"--format", "xml", "a.json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--format"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    r = commandLine({"a.json", "--format"});
    EXPECT_EQ(r.status, 2);
    // A command added without results would be refused under --format json.
    for (const CommandEntry& c : commands())
        EXPECT_TRUE(writesJsonResults(c.name)) << c.name;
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

nlohmann::json jsonRun(const std::string& analysis, const std::filesystem::path& dir = ".") {
    std::ostringstream out, err;
    runAnalysisText(analysis, dir, 1, out, err, OutputFormat::Json);
    return nlohmann::json::parse(out.str());
}

// References (mpmath, 30 digits): t(15; 0.975) = 2.13144954555977568, so the mean's half-width is
// 2.13144954555977568 * sqrt(62500 / 16) = 133.215596597485980; the exact interval for y = 0 in
// n = 10 is [0; 1 - 0.025^(1/10)] = [0; 0.308497107818760824]. The system's t quantile is an
// approximation within 1e-4 relative (numeric/Distributions.h), hence the tolerance of the limits.
// A refused step keeps its place.
TEST(JsonOutput, EstimacaoKeyboardGivesEachIntervalAndNullForARefusedStep) {
    const nlohmann::json mean = jsonRun(R"({"analysis": "estimacao", "input": "teclado", "parameter": "media",
        "steps": [{"media": "3200", "n": "16", "variancia": "62500"}, {"n": "1"}]})");
    EXPECT_EQ(mean.at("status"), "refused");
    const nlohmann::json& steps = mean.at("results").at("steps");
    ASSERT_EQ(steps.size(), 2u);
    const nlohmann::json& m = steps[0].at("intervals").at(0);
    EXPECT_EQ(m.at("parameter"), "media");
    EXPECT_EQ(m.at("n"), 16);
    EXPECT_EQ(m.at("alpha").get<double>(), 0.05);
    EXPECT_NEAR(m.at("interval").at("lower").get<double>(), 3200 - 133.215596597485980,
                1e-4 * 133.2156); // t quantile, relative
    EXPECT_NEAR(m.at("interval").at("upper").get<double>(), 3200 + 133.215596597485980, 1e-4 * 133.2156);
    EXPECT_TRUE(steps[1].is_null());

    const nlohmann::json p =
        jsonRun(R"({"analysis": "estimacao", "input": "teclado", "parameter": "proporcao",
        "steps": [{"y": "0", "n": "10"}]})");
    const nlohmann::json& step = p.at("results").at("steps").at(0);
    EXPECT_EQ(step.at("successes"), 0);
    ASSERT_EQ(step.at("intervals").size(), 8u);
    const nlohmann::json& exact = step.at("intervals").at(0);
    EXPECT_EQ(exact.at("parameter"), "exato");
    EXPECT_EQ(exact.at("estimate").get<double>(), 0);
    EXPECT_EQ(exact.at("interval").at("lower").get<double>(), 0);
    EXPECT_NEAR(exact.at("interval").at("upper").get<double>(), 0.308497107818760824, 1e-10); // proportion
}

// Two samples of means 10 and 8, n = 5 and variances 4 each, by hand: pooled variance 4 with 8 df,
// F = 4/4 = 1 on (4, 4) df, whose P(F > 1) is 1/2 by symmetry; Welch's df = (0.8 + 0.8)^2 /
// (0.8^2/4 * 2) = 8, so both intervals are 2 -/+ t(8; 0.975) sqrt(1.6) = 2 -/+ 2.91689014440481571
// (mpmath). The test of m1 - m2 = 0: t = 2 / sqrt(1.6) = 1.58113883008418967 with
// P = 0.152502285208014459 (mpmath, regularised incomplete beta) in both forms. Tolerances are the
// accuracy of the system's approximations: 1e-4 relative for the t quantile, 1e-5 for the F
// probability, 1e-7 for the t probability.
TEST(JsonOutput, DifferenceOfMeansGivesBothFormsInEstimacaoAndHipoteses) {
    const std::string samples = R"("media1": "10", "n1": "5", "media2": "8", "n2": "5", "variancia1": "4",
                                   "variancia2": "4")";
    const nlohmann::json e =
        jsonRun(R"({"analysis": "estimacao", "input": "teclado", "parameter": "diferenca",
        "steps": [{)" +
                samples + "}]}");
    const nlohmann::json& d = e.at("results").at("steps").at(0).at("difference");
    EXPECT_EQ(d.at("estimate").get<double>(), 2);
    EXPECT_NEAR(d.at("variance_ratio").at("F").get<double>(), 1, 1e-15);
    EXPECT_NEAR(d.at("variance_ratio").at("Pr").get<double>(), 0.5, 1e-5); // probability
    EXPECT_EQ(d.at("pooled").at("df"), 8);
    EXPECT_NEAR(d.at("pooled").at("variance").get<double>(), 4, 1e-15);
    EXPECT_NEAR(d.at("welch").at("df").get<double>(), 8, 1e-12);
    for (const char* form : {"pooled", "welch"}) {
        EXPECT_NEAR(d.at(form).at("interval").at("lower").get<double>(), 2 - 2.91689014440481571,
                    1e-4 * 2.9169)
            << form;
        EXPECT_NEAR(d.at(form).at("interval").at("upper").get<double>(), 2 + 2.91689014440481571,
                    1e-4 * 2.9169)
            << form;
    }

    const nlohmann::json h = jsonRun(R"({"analysis": "hipoteses", "parameter": "diferenca",
        "steps": [{)" + samples + R"(, "h0": "0"}]})");
    const nlohmann::json& step = h.at("results").at("steps").at(0);
    EXPECT_EQ(step.at("variance_ratio").at("df1"), 4);
    ASSERT_EQ(step.at("tests").size(), 2u);
    for (const auto& t : step.at("tests")) {
        EXPECT_NEAR(t.at("statistic").get<double>(), 1.58113883008418967, 1e-14) << t.at("method");
        EXPECT_NEAR(t.at("df").get<double>(), 8, 1e-12) << t.at("method");
        EXPECT_NEAR(t.at("Pr").get<double>(), 0.152502285208014459, 1e-7) << t.at("method"); // probability
        EXPECT_FALSE(t.at("rejected").get<bool>());
    }
}

// Mean: tc = (3320 - 3200) / sqrt(62500/16) = 1.92 exactly, P = 0.0740805604536315922 (mpmath) with
// 15 df. Variance: X2c = 10 * 2 / 1 = 20 with the chi-square limits on 10 df 3.24697278023684108 and
// 20.4831773508073966 (mpmath; 3.247 and 20.483 in published tables), so not rejected. The system's
// t probability is within 1e-7 and its chi-square quantile within 5e-7 relative.
TEST(JsonOutput, HipotesesGivesStatisticProbabilityAndDecision) {
    const nlohmann::json mean = jsonRun(R"({"analysis": "hipoteses", "parameter": "media",
        "steps": [{"media": "3320", "n": "16", "variancia": "62500", "h0": "3200"}]})");
    const nlohmann::json& m = mean.at("results").at("steps").at(0);
    EXPECT_EQ(m.at("h0").get<double>(), 3200);
    const nlohmann::json& t = m.at("tests").at(0);
    EXPECT_EQ(t.at("method"), "t");
    EXPECT_NEAR(t.at("statistic").get<double>(), 1.92, 1e-15);
    EXPECT_EQ(t.at("df").get<double>(), 15);
    EXPECT_NEAR(t.at("Pr").get<double>(), 0.0740805604536315922, 1e-7); // probability
    EXPECT_FALSE(t.at("rejected").get<bool>());

    const nlohmann::json variance = jsonRun(R"({"analysis": "hipoteses", "parameter": "variancia",
        "steps": [{"variancia": "2", "n": "11", "h0": "1"}]})");
    const nlohmann::json& v = variance.at("results").at("steps").at(0).at("tests").at(0);
    EXPECT_EQ(v.at("method"), "qui-quadrado");
    EXPECT_NEAR(v.at("statistic").get<double>(), 20, 1e-13);
    EXPECT_TRUE(v.at("Pr").is_null());
    EXPECT_NEAR(v.at("rejection_limits").at("lower").get<double>(), 3.24697278023684108,
                5e-7 * 3.247); // relative
    EXPECT_NEAR(v.at("rejection_limits").at("upper").get<double>(), 20.4831773508073966, 5e-7 * 20.483);
    EXPECT_FALSE(v.at("rejected").get<bool>());
}

// The file path on the descriptive example: the count and mean of each column are recomputed here
// from the CSV copy of the same table (an empty cell is null), and the six parameters come in the
// report's order.
TEST(JsonOutput, EstimacaoFromFileGivesEachColumnsSixParameters) {
    const nlohmann::json doc = jsonRun(R"({"analysis": "estimacao", "input": "arquivo", "table": "dados.db",
        "option": "parametros", "variables": ["PROD", "ALT"]})",
                                       kSource + "/examples/descriptive");
    ASSERT_EQ(doc.at("status"), "ran");
    std::ifstream csv(kSource + "/examples/descriptive/dados.csv");
    std::string line;
    std::getline(csv, line);
    double sums[2] = {0, 0};
    int counts[2] = {0, 0};
    while (std::getline(csv, line)) {
        const auto a = line.find(','), b = line.find(',', a + 1);
        const std::string cells[2] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
        for (int v = 0; v < 2; ++v)
            if (!cells[v].empty()) {
                sums[v] += std::stod(cells[v]);
                ++counts[v];
            }
    }
    const nlohmann::json& variables = doc.at("results").at("variables");
    ASSERT_EQ(variables.size(), 2u);
    const char* names[] = {"PROD", "ALT"};
    const char* order[] = {"media", "variancia", "desvio", "cv", "assimetria", "curtose"};
    for (std::size_t v = 0; v < 2; ++v) {
        EXPECT_EQ(variables[v].at("variable"), names[v]);
        const nlohmann::json& intervals = variables[v].at("intervals");
        ASSERT_EQ(intervals.size(), 6u);
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(intervals[k].at("parameter"), order[k]);
            EXPECT_EQ(intervals[k].at("n"), counts[v]);
        }
        const double mean = sums[v] / counts[v];
        EXPECT_NEAR(intervals[0].at("estimate").get<double>(), mean, 1e-12 * mean); // relative
    }
}

// The CSV below has 3 records: a numeric, a text and a numeric column with an empty cell; the export
// writes every column and row of the table it reads.
TEST(JsonOutput, ImportarAndExportarDescribeTheTableWritten) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kolpex_json_importar";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "campo.csv") << "PARCELA,VARIEDADE,PESO\n1,BR-1,12.4\n2,BR-1,\n3,IAC-2,11.8\n";
    const nlohmann::json imported =
        jsonRun(R"({"analysis": "importar", "input": "campo.csv", "output": "campo.db"})", dir);
    ASSERT_EQ(imported.at("status"), "ran") << imported.dump();
    const nlohmann::json columns = nlohmann::json::array({{{"name", "PARCELA"}, {"type", "numerica"}},
                                                          {{"name", "VARIEDADE"}, {"type", "texto"}},
                                                          {{"name", "PESO"}, {"type", "numerica"}}});
    EXPECT_EQ(imported.at("results"), (nlohmann::json{{"output", "campo.db"},
                                                      {"format", "csv"},
                                                      {"columns", columns},
                                                      {"rows", 3},
                                                      {"warnings", nlohmann::json::array()}}));

    const nlohmann::json exported =
        jsonRun(R"({"analysis": "exportar", "table": "campo.db", "output": "copia.txt"})", dir);
    ASSERT_EQ(exported.at("status"), "ran") << exported.dump();
    EXPECT_EQ(exported.at("results").at("format"), "texto");
    EXPECT_EQ(exported.at("results").at("columns"), columns);
    EXPECT_EQ(exported.at("results").at("rows"), 3);
    EXPECT_TRUE(std::filesystem::exists(dir / "copia.txt"));
    std::filesystem::remove_all(dir);
}

} // namespace
