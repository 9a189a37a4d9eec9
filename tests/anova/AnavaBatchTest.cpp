#include "anova/batch/AnavaBatch.h"
#include "anova/AnovaMessages.h"
#include "anova/WorkingFile.h"
#include "anova/batch/AnavaBatchRequest.h"
#include "data/DataTable.h"

#include "IsolatedFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kolpex;
using namespace kolpex::batch;
namespace fs = std::filesystem;

namespace {

using AnavaBatch = kolpex::test::InOwnFolder;

struct BatchRun {
    BatchOutcome outcome = BatchOutcome::Refused;
    std::vector<std::string> log;
    std::string report;
};

BatchRun runJson(const std::string& json) {
    const nlohmann::json file = nlohmann::json::parse(json);
    ScriptedInteraction ui;
    ReportDocument report, startup;
    BatchContext ctx{file, ui, report, startup, fs::current_path()};
    BatchRun run;
    run.outcome = runAnavaBatch(ctx);
    run.log = ui.log();
    run.report = report.text();
    return run;
}

std::string warning(const std::string& message) {
    return "warning: " + ScriptedInteraction::oneLine(message);
}

// A split-plot trial: 2 blocks, A (2 levels) on plots, B (3 levels) on sub-plots; NOTA is text.
void makeTrial(const std::string& path) {
    auto t = DataTable::create(path, {{"BLOCO", ColumnType::Text, 30},
                                      {"A", ColumnType::Numeric, 30},
                                      {"B", ColumnType::Numeric, 30},
                                      {"PROD", ColumnType::Numeric, 30},
                                      {"NOTA", ColumnType::Text, 30},
                                      {"TRATAMENTO", ColumnType::Numeric, 30}});
    double y = 10;
    for (int bl = 1; bl <= 2; ++bl)
        for (int a = 1; a <= 2; ++a)
            for (int b = 1; b <= 3; ++b) {
                y += (a * 3 + b * 2 + bl) % 5 - 1.5;
                t->appendRow({std::string("bloco ") + std::to_string(bl), double(a), double(b),
                              a == 1 && b == 1 && bl == 1 ? 0.0 : y, std::string("ok"), double(b)});
            }
}

std::string request(const std::string& model,
                    const std::string& rest = R"("responses": [{"name": "PROD"}])") {
    return R"({"analysis": "anava", "table": "ensaio.db", "model": )" + model + ", " + rest + "}";
}

TEST_F(AnavaBatch, ModelChecksRefuseWithTheirMessages) {
    makeTrial("ensaio.db");
    const struct {
        const char* model;
        std::vector<std::string> log;
    } cases[] = {
        {R"(["A(B", "B"])", {warning("Erro: Faltando parênteses em, \rA(B!")}},
        {R"(["A**B"])", {warning("Erro: duplo * em, \rA**B!")}},
        {R"(["A", "B", "A"])", {warning("Erro: Fontes de variação duplicadas em, \rA\rA!")}},
        {R"(["TRAT"])", {warning("Erro: a tabela não tem a coluna TRAT, em \rTRAT!")}},
        {R"(["A", "a*B"])", {warning("Erro: a tabela não tem a coluna a, em \ra*B!")}},
        {R"(["A", "A*A"])", {warning("Erro: fator repetido (A) em, \rA*A!")}},
        {R"([])", {warning(anova_msg::kNoLines)}},
    };
    for (const auto& c : cases) {
        const BatchRun run = runJson(request(c.model));
        EXPECT_EQ(run.outcome, BatchOutcome::Refused) << c.model;
        EXPECT_EQ(run.log, c.log) << c.model;
        EXPECT_EQ(run.report, "") << c.model;
    }
}

TEST_F(AnavaBatch, LogarithmOfZeroSkipsOnlyThatAnalysis) {
    makeTrial("ensaio.db");
    const BatchRun run =
        runJson(request(R"(["BLOCO", "A", "erro=BLOCO*A", "B", "A*B"])",
                        R"("responses": [{"name": "PROD", "transformations": ["log10", "sqrt", 2]}])"));
    EXPECT_EQ(run.outcome, BatchOutcome::Ran);
    EXPECT_EQ(run.log, (std::vector<std::string>{warning(anova_msg::kIllegalTransformation)}));
    EXPECT_EQ(run.report.rfind("Arquivo analisado:\r\n\r\nensaio.db\r\n\r\n", 0), 0u);
    EXPECT_NE(run.report.find("Variável sem transformação ( Y )"), std::string::npos);
    EXPECT_EQ(run.report.find("Log10 ( Y )"), std::string::npos);
    EXPECT_NE(run.report.find("Raiz quadrada - SQRT ( Y )"), std::string::npos);
    EXPECT_NE(run.report.find("Raiz quadrada de Y + 0.5 - SQRT ( Y + 0.5 )"), std::string::npos);
    EXPECT_NE(run.report.find("erro 1  "), std::string::npos);
    EXPECT_FALSE(fs::exists(WorkingFile::kFileName));
}

TEST_F(AnavaBatch, SixtyOneColumnsAreRefusedAfterTheModelDialog) {
    std::vector<ColumnDef> cols;
    for (int c = 0; c < 61; ++c)
        cols.push_back({"V" + std::to_string(c), ColumnType::Numeric, 30});
    {
        auto t = DataTable::create("largo.db", cols);
        for (const double v : {1.0, 2.0})
            t->appendRow(std::vector<Cell>(61, Cell(v)));
    }
    const BatchRun run = runJson(
        R"({"analysis": "anava", "table": "largo.db", "model": ["V0"], "responses": [{"name": "V1"}]})");
    EXPECT_EQ(run.outcome, BatchOutcome::Refused);
    EXPECT_EQ(run.log, (std::vector<std::string>{warning(anova_msg::kTooManyColumns)}));
    EXPECT_EQ(run.report, "Arquivo analisado:\r\n\r\nlargo.db\r\n\r\n") << "the text written so far";
    EXPECT_FALSE(fs::exists(WorkingFile::kFileName));
}

TEST_F(AnavaBatch, DialogRefusalsOfOptionsAndResponses) {
    makeTrial("ensaio.db");
    const std::string model = R"(["BLOCO", "A", "erro=BLOCO*A", "B", "A*B"])";
    const std::string one = R"({"test": "tukey"})";
    const struct {
        std::string rest;
        std::string message;
    } cases[] = {
        {R"("options": {"A*B": [{"test": "tukey"}]}, "responses": [{"name": "PROD"}])",
         anova_msg::kNoBreakdownFactor},
        {R"("options": {"A*B": [{"test": 1, "breakdown": "A", "complex_variance": {"qmea": 1, "qmeb": "1", "b": 1, "k": 2}}]}, "responses": [{"name": "PROD"}])",
         std::string(anova_msg::kBadComplexVariance) + "\rQMEa e QMEb: as ordens devem ser diferentes"},
        {R"("options": {"A": [)" + one + "," + one + "," + one + "," + one + "," + one + "," + one + "," +
             one + "," + one + R"(]}, "responses": [{"name": "PROD"}])",
         anova_msg::kSlotLimit},
        {R"("options": {"erro=BLOCO*A": [{"test": "tukey"}]}, "responses": [{"name": "PROD"}])",
         anova_msg::kErrorLineNoTest},
        {R"("options": {"B": [{"test": "regression"}]}, "responses": [{"name": "PROD"}])",
         anova_msg::kBadRegressionModel},
        {R"("options": {"B": [{"test": "regression", "terms": [1,2,3,4,5,6,7,8,9,10,11]}]}, "responses": [{"name": "PROD"}])",
         anova_msg::kBadRegressionModel},
        {R"("responses": [{"name": "BLOCO"}])", anova_msg::kResponseIsFactor},
        {R"("responses": [{"name": "NOTA"}])", anova_msg::kResponseNotNumeric},
        {R"("responses": [{"name": "PROD"}, {"name": "PROD"}])", anova_msg::kResponseChosen},
        {R"("responses": [{"name": "PROD", "transformations": ["ln", "ln", "ln", "ln", "ln", "ln"]}])",
         anova_msg::kSlotLimit},
    };
    for (const auto& c : cases) {
        const BatchRun run = runJson(request(model, c.rest));
        EXPECT_EQ(run.outcome, BatchOutcome::Refused) << c.rest;
        EXPECT_EQ(run.log, (std::vector<std::string>{warning(c.message)})) << c.rest;
        EXPECT_EQ(run.report, "") << c.rest;
    }
    const BatchRun none = runJson(request(model, R"("responses": [])"));
    EXPECT_EQ(none.outcome, BatchOutcome::Refused);
    EXPECT_EQ(none.log, (std::vector<std::string>{"question: " + std::string(anova_msg::kNoResponseQuestion) +
                                                  " -> yes"}));
}

TEST_F(AnavaBatch, ALevelWithADecimalCommaIsTheLevelTyped) {
    makeTrial("ensaio.db");
    const BatchRun run = runJson(
        request(R"(["A"])",
                R"("options": {"A": [{"test": "lsd", "alpha": "0,01"}]}, "responses": [{"name": "PROD"}])"));
    EXPECT_EQ(run.outcome, BatchOutcome::Ran);
    EXPECT_TRUE(run.log.empty());
    EXPECT_NE(run.report.find("NMS: 0.01\r\n"), std::string::npos);
}

TEST_F(AnavaBatch, FieldsTheDialogsCouldNotProduceNameTheField) {
    makeTrial("ensaio.db");
    const std::string model = R"(["BLOCO", "A", "B", "A*B"])";
    const struct {
        std::string json;
        const char* inMessage;
    } cases[] = {
        {request(model, R"("options": {"A": [{"test": "duncan"}]}, "responses": [{"name": "PROD"}])"),
         "\"options.A[0].test\""},
        {request(model, R"("options": {"A": [{"test": 8}]}, "responses": [{"name": "PROD"}])"),
         "\"options.A[0].test\""},
        {request(model, R"("options": {"C": [{"test": "tukey"}]}, "responses": [{"name": "PROD"}])"),
         "\"C\""},
        {request(model,
                 R"("options": {"A": [{"test": "tukey", "alfa": 0.1}]}, "responses": [{"name": "PROD"}])"),
         "\"options.A[0].alfa\""},
        {request(
             model,
             R"("options": {"A": [{"test": "tukey", "breakdown": "A"}]}, "responses": [{"name": "PROD"}])"),
         "\"options.A[0].breakdown\""},
        {request(
             model,
             R"("options": {"A*B": [{"test": "tukey", "breakdown": "C"}]}, "responses": [{"name": "PROD"}])"),
         "\"options.A*B[0].breakdown\""},
        {request(
             model,
             R"("options": {"A*B": [{"test": "tukey", "breakdown": "B", "complex_variance": {"qmea": 1, "qmeb": 2, "b": 1, "k": 1}}]}, "responses": [{"name": "PROD"}])"),
         "\"options.A*B[0].complex_variance\""},
        {request(
             model,
             R"("options": {"B": [{"test": "regression", "terms": [25]}]}, "responses": [{"name": "PROD"}])"),
         "\"options.B[0].terms\""},
        {request(model,
                 R"("options": {"B": [{"test": "tukey", "terms": [1]}]}, "responses": [{"name": "PROD"}])"),
         "\"options.B[0].terms\""},
        {request(model, R"("responses": [{"name": "PROD", "transformations": ["cube"]}])"),
         "\"responses[0].transformations\""},
        {request(model, R"("responses": [{"name": "PRODUCAO"}])"), "\"responses[0].name\""},
        {request(model, R"("responses": "PROD")"), "\"responses\""},
        {R"({"analysis": "anava", "table": "ensaio.db", "responses": [{"name": "PROD"}]})", "\"model\""},
        // A chart of means only where there are means with groups, and only in a format written.
        {request(
             model,
             R"("options": {"B": [{"test": "regression", "plot": "m.svg"}]}, "responses": [{"name": "PROD"}])"),
         "\"options.B[0].plot\""},
        {request(model, R"("options": {"B": [{"plot": "m.svg"}]}, "responses": [{"name": "PROD"}])"),
         "\"options.B[0].plot\""},
        {request(
             model,
             R"("options": {"B": [{"test": "tukey", "plot": "m.pdf"}]}, "responses": [{"name": "PROD"}])"),
         "\"options.B[0].plot\""},
        {request(model, R"("responses": [{"name": "PROD"}], "diagnostics_plots": "graficos")"),
         "\"diagnostics_plots\""},
    };
    for (const auto& c : cases) {
        try {
            runJson(c.json);
            ADD_FAILURE() << "no field error for " << c.json;
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
        }
    }
}

// The driver skips a response without values with its warning; a run in which every requested
// analysis was skipped produced nothing and is refused, one in which any analysis ran is not.
TEST_F(AnavaBatch, ARunWithNoAnalysisInTheReportIsRefused) {
    {
        auto t = DataTable::create("ensaio.db", {{"A", ColumnType::Numeric, 30},
                                                 {"VAZIA", ColumnType::Numeric, 30},
                                                 {"PROD", ColumnType::Numeric, 30}});
        for (const double a : {1.0, 1.0, 2.0, 2.0})
            t->appendRow({a, Null{}, a * 3 + (a == 1.0 ? 0.5 : -0.5)});
    }
    DataTable::create("vazia.db", {{"A", ColumnType::Numeric, 30}, {"PROD", ColumnType::Numeric, 30}});
    const std::string header = "Arquivo analisado:\r\n\r\n";
    const struct {
        std::string table, responses;
        BatchOutcome outcome;
        std::size_t noDataWarnings;
    } cases[] = {
        {"vazia.db", R"([{"name": "PROD"}])", BatchOutcome::Refused, 1},
        {"ensaio.db", R"([{"name": "VAZIA"}])", BatchOutcome::Refused, 1},
        {"ensaio.db", R"([{"name": "VAZIA"}, {"name": "PROD"}])", BatchOutcome::Ran, 1},
    };
    for (const auto& c : cases) {
        const BatchRun run = runJson(R"({"analysis": "anava", "table": ")" + c.table +
                                     R"(", "model": ["A"], "responses": )" + c.responses + "}");
        EXPECT_EQ(run.outcome, c.outcome) << c.table << c.responses;
        EXPECT_EQ(run.log, std::vector<std::string>(c.noDataWarnings, warning(anova_msg::kNoData)))
            << c.table << c.responses;
        if (c.outcome == BatchOutcome::Refused)
            EXPECT_EQ(run.report, header + c.table + "\r\n\r\n") << c.table << c.responses;
        else
            EXPECT_NE(run.report.find("Variável sem transformação ( Y )"), std::string::npos);
    }
}

TEST_F(AnavaBatch, AMissingTableIsRefusedWithTheOpenMessage) {
    const BatchRun run = runJson(request(R"(["A"])"));
    EXPECT_EQ(run.outcome, BatchOutcome::Refused);
    ASSERT_EQ(run.log.size(), 2u);
    EXPECT_EQ(run.log[0], warning("Tente mudar o nome do diretório e arquivo para um nome sem acentos"));
}

TEST_F(AnavaBatch, OptionsAreStoredAsTheDialogsStoreThem) {
    // The analysis file of the issue, options and all.
    const nlohmann::json file = nlohmann::json::parse(R"({
        "analysis": "anava", "table": "ensaio.db",
        "model": ["BLOCO", "A", "erro=BLOCO*A", "B", "A*B"],
        "options": {"A": [{"test": "tukey", "alpha": 0.05}],
                    "A*B": [{"test": "scott-knott", "alpha": 0.05, "breakdown": "B",
                             "complex_variance": {"qmea": 1, "qmeb": 2, "b": 1, "k": 2}}],
                    "B": [{"test": "regression", "alpha": 0.05, "terms": [2, 1]},
                          {"test": "contrasts", "alpha": "0.1", "contrasts": [["1", "1", "-2"], [1, -1]]}]},
        "responses": [{"name": "PROD", "transformations": ["sqrt", "log10"]}]})");
    ScriptedInteraction ui;
    ReportDocument report, startup;
    BatchContext ctx{file, ui, report, startup, fs::current_path()};
    AnalysisState state;
    state.resetModel();
    state.variables = {"BLOCO", "A", "B", "PROD"};
    ASSERT_TRUE(applyModel(ctx, state));
    ASSERT_TRUE(applyOptions(ctx, state));
    ASSERT_TRUE(applyResponses(ctx, state, {false, true, true, true}));
    EXPECT_TRUE(ui.log().empty());

    EXPECT_EQ(state.errorCount, 2);
    const ModelLine& a = state.lines[1];
    EXPECT_EQ(a.optionCount, 1);
    EXPECT_EQ(a.slots[0].test, TestCode::Tukey);
    EXPECT_EQ(a.slots[0].alpha, 0.05L);
    const ModelLine& ab = state.lines[4];
    EXPECT_EQ(ab.slots[0].test, TestCode::ScottKnott);
    EXPECT_EQ(ab.slots[0].breakdownFactor, 2) << "B is the second factor of A*B";
    EXPECT_TRUE(ab.slots[0].complexVariance.used);
    EXPECT_EQ(ab.slots[0].complexVariance.qmebOrder, 2);
    EXPECT_EQ(ab.slots[0].complexVariance.k, 2);
    const ModelLine& b = state.lines[3];
    EXPECT_EQ(b.optionCount, 2);
    EXPECT_EQ(b.slots[0].test, TestCode::Regression);
    EXPECT_EQ(b.slots[0].regressionTerms, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.slots[1].test, TestCode::Contrasts);
    EXPECT_EQ(b.slots[1].alpha, 0.1L);
    EXPECT_EQ(b.slots[1].contrasts, (std::vector<std::vector<std::string>>{{"1", "1", "-2"}, {"1", "-1"}}));
    ASSERT_EQ(state.responses.size(), 1u);
    EXPECT_EQ(state.responses[0].transformations,
              (std::vector<Transformation>{Transformation::Sqrt, Transformation::Log10}));
    EXPECT_EQ(state.lines.back().text, "Fim");
}

} // namespace

namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Two analyses (PROD and its square root), each with a Tukey test of B: the first chart keeps the
// name asked for and the second is numbered; the report is that of the same file without charts.
TEST_F(AnavaBatch, ChartsOfMeansAndResidualsAreWrittenBesideAnUnchangedReport) {
    makeTrial("ensaio.db");
    const std::string model = R"(["BLOCO", "A", "B", "A*B"])";
    const std::string responses = R"("responses": [{"name": "PROD", "transformations": ["sqrt"]}])";
    const BatchRun plain = runJson(
        request(model, R"("options": {"B": [{"test": "tukey"}]}, "diagnostics": true, )" + responses));
    const BatchRun charted = runJson(
        request(model, R"("options": {"B": [{"test": "tukey", "plot": "medias.svg"}]}, "diagnostics": true, )"
                       R"("diagnostics_plots": "residuos", )" +
                           responses));
    ASSERT_EQ(plain.outcome, BatchOutcome::Ran);
    ASSERT_EQ(charted.outcome, BatchOutcome::Ran);
    EXPECT_EQ(charted.report, plain.report);
    EXPECT_EQ(charted.log, plain.log);

    for (const char* name : {"medias.svg", "medias_2.svg"}) {
        const std::string svg = fileText(name);
        ASSERT_FALSE(svg.empty()) << name;
        EXPECT_EQ(occurrences(svg, "<rect x="), 1 + 3) << name; // the plot frame, then B's 3 means
        EXPECT_EQ(occurrences(svg, "class=\"point-label\""), 3) << name;
        EXPECT_EQ(occurrences(svg, "class=\"error\""), 3) << name;
    }
    EXPECT_NE(fileText("medias_2.svg").find("PROD - "), std::string::npos); // the transformation named
    EXPECT_FALSE(fs::exists("medias_3.svg"));
    // 12 plots, one residual each, in both charts of both analyses.
    for (const char* name : {"residuos/residuos_1.svg", "residuos/residuos_qq_1.svg",
                             "residuos/residuos_2.svg", "residuos/residuos_qq_2.svg"})
        EXPECT_EQ(occurrences(fileText(name), "<circle"), 12) << name;
}

} // namespace
