// The file path over a real table: null cells, the two-level classification (a level that is
// -999999 included), and its messages.

#include "estimation/FileEstimation.h"
#include "core/ScriptedInteraction.h"
#include "data/DataTable.h"
#include "estimation/SixParameterEstimation.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kolpex;

namespace {

const Cell N = Null{};

std::unique_ptr<DataTable> makeTable() {
    const std::string path = "estimacao.db";
    std::filesystem::remove(path);
    auto t = DataTable::create(path, {{"TRAT", ColumnType::Text},
                                      {"NIVEL", ColumnType::Numeric},
                                      {"PROD", ColumnType::Numeric},
                                      {"Y", ColumnType::Numeric},
                                      {"TRES", ColumnType::Text},
                                      {"UM", ColumnType::Numeric}});
    const std::vector<std::vector<Cell>> rows = {
        {std::string("A"), 5.0, 2.0, 2.0, std::string("x"), 1.0},
        {std::string("B"), -999999.0, 4.0, N, std::string("y"), N},
        {N, 5.0, 100.0, 4.0, std::string("x"), N},
        {std::string("A"), 5.0, 4.0, 4.0, std::string("z"), N},
        {std::string("B"), -999999.0, N, N, N, N},
        {std::string("A"), 5.0, 4.0, 4.0, N, N},
        {std::string("B"), -999999.0, 5.0, 5.0, N, N},
        {std::string("A"), 5.0, 5.0, 5.0, N, N},
        {std::string("B"), -999999.0, 7.0, 7.0, N, N},
        {std::string("A"), N, 9.0, 9.0, N, N},
        {N, N, N, N, N, N},
    };
    for (const auto& r : rows)
        t->appendRow(r);
    return t;
}

struct Result {
    ScriptedInteraction ui;
    ReportDocument startup;
    ReportDocument current;
    bool moved = false;
};

Result run(const DataTable& t, FileEstimationRequest request) {
    Result r;
    r.moved = runFileEstimation(t, request, r.ui, r.startup, r.current);
    return r;
}

} // namespace

TEST(FileEstimation, SixParametersLeaveNullCellsOut) {
    const auto t = makeTable();
    // Y holds 2, 4, 4, 4, 5, 5, 7, 9 among three nulls: n = 8, mean 5, s2 = 32/7.
    const Result r = run(*t, {FileEstimationOption::Parameters, "0.05", {3}, -1});
    EXPECT_TRUE(r.moved);
    EXPECT_TRUE(r.ui.log().empty());
    EXPECT_EQ(r.startup.text(), "");
    const std::vector<double> values = {2, 4, 4, 4, 5, 5, 7, 9};
    EXPECT_EQ(r.current.text(), "Variável  Y\r\n" + sixParameterReport(values, 0.05L));
    const std::string& text = r.current.text();
    EXPECT_NE(text.find("Tamanho da amostra:    " + std::string(15, ' ') + "8\r\n"), std::string::npos);
    EXPECT_NE(text.find("Média amostral:              " + std::string(8, ' ') + "5.000000\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Variância amostral:          " + std::string(8, ' ') + "4.571429\r\n"),
              std::string::npos);
    // sqrt(b1) = 0.65625, b2 = 2.78125 (hand computation: M3 = 42/8, M4 = 356/8, M2/n = 4).
    EXPECT_NE(text.find("Coeficiente de assimetria - Normal=0:" + std::string(8, ' ') + "0.656250\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Coeficiente de curtose- normal=3:" + std::string(8, ' ') + "2.781250\r\n"),
              std::string::npos);
    const std::string head =
        "Variável  Y\r\n    Estimação dos principais parâmetros \r\n" + std::string(80, '_');
    EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST(FileEstimation, SixParameterMessagesAndDefaults) {
    const auto t = makeTable();
    // UM has one value: the warning, and its heading still reaches the report.
    const Result one = run(*t, {FileEstimationOption::Parameters, "0.05", {5}, -1});
    EXPECT_EQ(one.ui.log(), std::vector<std::string>{"warning: O valor deve n ser > 1"});
    EXPECT_EQ(one.current.text(), "Variável  UM\r\n");
    // A text column is named in a message rather than read as numbers.
    const Result text = run(*t, {FileEstimationOption::Parameters, "0.05", {4}, -1});
    EXPECT_EQ(text.ui.log(), std::vector<std::string>{"error: A variável TRES não é numérica!"});
    // Columns run in table order whatever the order chosen.
    const Result two = run(*t, {FileEstimationOption::Parameters, "0.05", {3, 2}, -1});
    EXPECT_LT(two.current.text().find("Variável  PROD"), two.current.text().find("Variável  Y"));
    // A level that is no number strictly between 0 and 1 is named and runs nothing, whichever option;
    // "0,1" is 0.1.
    for (const char* alpha : {"abc", "0", "1", "1.5", "0,1.2"})
        for (const FileEstimationOption option :
             {FileEstimationOption::Parameters, FileEstimationOption::Difference}) {
            const Result refused = run(*t, {option, alpha, {2}, 0});
            EXPECT_EQ(refused.ui.log(),
                      std::vector<std::string>{
                          "error: O \"Nível de significância:\" deve ser um número entre 0 e 1 "
                          "(\"" +
                          std::string(alpha) + "\")."});
            EXPECT_FALSE(refused.moved);
            EXPECT_EQ(refused.current.text(), "");
        }
    EXPECT_EQ(run(*t, {FileEstimationOption::Parameters, "0,1", {2}, -1}).current.text(),
              run(*t, {FileEstimationOption::Parameters, "0.1", {2}, -1}).current.text());
    // The significance level falls back to 0.05 when it is not a number in [0, 1].
    EXPECT_EQ(fileAlpha("0.1"), 0.1L);
    EXPECT_EQ(fileAlpha("abc"), 0.05L);
    EXPECT_EQ(fileAlpha("1.5"), 0.05L);
    EXPECT_EQ(fileAlpha("-0.1"), 0.05L);
}

TEST(FileEstimation, TwoPopulationsByATextClassification) {
    const auto t = makeTable();
    const Result r = run(*t, {FileEstimationOption::Difference, "0.05", {2}, 0});
    EXPECT_TRUE(r.moved);
    EXPECT_TRUE(r.ui.log().empty());
    const std::string& text = r.current.text();
    // The populations go straight to the current report, then the moved headings and the block.
    const std::string head =
        "População 1 :A\r\nPopulação 2 :B\r\nVariável classificatória TRAT\r\nVariável  PROD\r\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    // A: 2, 4, 4, 5, 9 (the row with a null class is out): mean 4.8, s2 = 26.8/4 = 6.7.
    // B: 4, 5, 7 (the null response is out): mean 16/3, s2 = (14/3)/2 = 2.333333.
    EXPECT_NE(text.find("  1          4.800000         6.700000                   5\r\n"), std::string::npos);
    EXPECT_NE(text.find("  2          5.333333         2.333333                   3\r\n"), std::string::npos);
}

TEST(FileEstimation, ANumericLevelOfMinus999999IsALevelLikeAnyOther) {
    const auto t = makeTable();
    const Result r = run(*t, {FileEstimationOption::Difference, "0.05", {2}, 1});
    EXPECT_TRUE(r.ui.log().empty());
    const std::string& text = r.current.text();
    const std::string head = "População 1 :5\r\nPopulação 2 :-999999\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // 5: 2, 100, 4, 4, 5 (mean 23); -999999: 4, 5, 7.
    EXPECT_NE(text.find("  1         23.000000"), std::string::npos);
    EXPECT_NE(text.find("  2          5.333333         2.333333                   3\r\n"), std::string::npos);
}

TEST(FileEstimation, ClassificationMessages) {
    const auto t = makeTable();
    const Result three = run(*t, {FileEstimationOption::Difference, "0.05", {2}, 4});
    EXPECT_EQ(three.ui.log(),
              std::vector<std::string>{"error: Variável classificatória com mais de dois níveis"});
    EXPECT_FALSE(three.moved);
    EXPECT_EQ(three.current.text(), "");
    const Result single = run(*t, {FileEstimationOption::Difference, "0.05", {2}, 5});
    EXPECT_EQ(single.ui.log(), std::vector<std::string>{"error: Amostras insuficientes"});
    EXPECT_EQ(single.current.text(), "Variável classificatória UM\r\nVariável  PROD\r\n");
    // Both populations seen but one without a single response value.
    const Result empty = run(*t, {FileEstimationOption::Difference, "0.05", {5}, 0});
    EXPECT_EQ(empty.ui.log(), std::vector<std::string>{"error: Amostras insuficientes"});
    // A significance text that is no level is named as such, not blamed on the means, and runs nothing.
    const Result bad = run(*t, {FileEstimationOption::Difference, "abc", {2}, 0});
    EXPECT_EQ(bad.ui.log(),
              std::vector<std::string>{"error: O \"Nível de significância:\" deve ser um número "
                                       "entre 0 e 1 (\"abc\")."});
    EXPECT_EQ(bad.current.text(), "");
}
