/*
 * Drives the estimation and hypothesis-test batch commands with small JSON jobs and checks the
 * text, log and exit status they produce. There are two ways in: run calls a command directly, so
 * exceptions reach the test, while runText goes through the batch runner, where the same kind of
 * failure shows up as a status and error text. Tables are scratch files written to the current
 * directory, which is also the base directory given to both helpers. The table lote.db outlives
 * the test that builds it and is named again by the faulty-file cases, so those two tests share
 * state on disk and depend on their order.
 */
#include "batch/BatchRunner.h"
#include "data/DataTable.h"
#include "estimation/batch/EstimacaoBatch.h"
#include "estimation/batch/HipotesesBatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kolpex;
using namespace kolpex::batch;

namespace {

struct Outcome {
    BatchOutcome outcome;
    std::string report;
    std::vector<std::string> log;
};

// The report is read back from the local document after the command has filled it through the
// context. A FieldError is not caught here, which is what lets callers use EXPECT_THROW. The
// startup document must stay empty for each job that returns, and the JSON is printed if it does
// not.
Outcome run(BatchOutcome (*command)(BatchContext&), const std::string& json) {
    const auto file = nlohmann::json::parse(json);
    ScriptedInteraction ui;
    ReportDocument report;
    ReportDocument startup;
    BatchContext ctx{file, ui, report, startup, std::filesystem::current_path()};
    const BatchOutcome o = command(ctx);
    EXPECT_EQ(startup.text(), "") << json;
    return {o, report.text(), ui.log()};
}

} // namespace

TEST(EstimationBatch, KeyboardStepsKeepTheBoxes) {
    // The second step changes only n; alpha keeps the "0.05" the dialog opens with.
    const Outcome o =
        run(runEstimacaoBatch, R"({"analysis": "estimacao", "input": "teclado", "parameter": "media",
        "steps": [{"media": "10", "n": "25", "variancia": "4"}, {"n": 1}]})");
    // With n = 1 there are no degrees of freedom left for the spread, so the second step is
    // refused. The report of the first step must survive that refusal, hence the checks on both
    // log and report.
    EXPECT_EQ(o.outcome, BatchOutcome::Refused);
    EXPECT_EQ(o.log, std::vector<std::string>{"error: Valor inválido para o tamanho da amostra"});
    // rfind with position 0 can only match at the start, so this reads as "begins with".
    EXPECT_EQ(o.report.rfind("Estimação de médias\r\n", 0), 0u);
    // The half-width is Student's t with 24 degrees of freedom times the standard error: 2.0639 *
    // sqrt(4 / 25) = 0.825559, taken either side of 10. A normal quantile would give 0.784
    // instead.
    EXPECT_NE(o.report.find("[        9.174441;        10.825559]\r\n"), std::string::npos);
}

TEST(EstimationBatch, FromATable) {
    {
        // A leftover from an earlier run is deleted first, so the rows are just the four below.
        // The inner block ends the life of t before the command opens the same file.
        std::filesystem::remove("lote.db");
        auto t = DataTable::create("lote.db", {{"G", ColumnType::Text}, {"R", ColumnType::Numeric}});
        for (const auto& [g, r] :
             std::vector<std::pair<const char*, double>>{{"a", 1}, {"b", 2}, {"a", 3}, {"b", 5}})
            t->appendRow({std::string(g), r});
    }
    const Outcome diff =
        run(runEstimacaoBatch, R"({"analysis": "estimacao", "input": "arquivo", "table": "lote.db",
        "option": "diferenca", "variables": ["R"], "classification": "G"})");
    EXPECT_EQ(diff.outcome, BatchOutcome::Ran);
    EXPECT_TRUE(diff.log.empty());
    EXPECT_EQ(diff.report.rfind("População 1 :a\r\nPopulação 2 :b\r\n", 0), 0u);
    const Outcome params =
        run(runEstimacaoBatch, R"({"analysis": "estimacao", "input": "arquivo", "table": "lote.db",
        "option": "parametros", "alpha": "0.1", "variables": ["R"]})");
    EXPECT_EQ(params.outcome, BatchOutcome::Ran);
    // Confidence is 100 * (1 - alpha), so 0.1 is shown as 90.00.
    EXPECT_NE(params.report.find("Coeficiente de Confiança (%):        90.00\r\n"), std::string::npos);
}

struct RunnerRun {
    int status;
    std::string out, err;
};

// Status, output and errors are kept apart so that a test can require a failed job to print
// nothing on the normal stream.
RunnerRun runText(const std::string& json) {
    std::ostringstream out, err;
    const int status = runAnalysisText(json, std::filesystem::current_path(), 1, out, err);
    return {status, out.str(), err.str()};
}

// A table that cannot be had says what is wrong with it, as every other analysis does, and a table
// the other analyses read (a CSV file) is read here too.
TEST(EstimationBatch, TableProblemsAreSaid) {
    std::filesystem::create_directories("pasta.db");
    {
        std::ofstream("estragada.db") << "isto não é uma tabela";
        std::ofstream("lote_texto.csv") << "G,R\na,1\nb,2\na,3\nb,5\n";
    }
    // The text stops inside the open quote of the table value; each use must append a file name
    // and then the closing quote and brace.
    const std::string head = R"({"analysis": "estimacao", "input": "arquivo", "option": "parametros",
        "variables": ["R"], "table": ")";
    // Three different failures: a path that does not exist, a file whose content is not a table,
    // and a directory carrying a table's extension.
    for (const char* table : {"nada.db", "estragada.db", "pasta.db"}) {
        const RunnerRun r = runText(head + table + "\"}");
        EXPECT_EQ(r.status, 1) << table << r.err;
        EXPECT_NE(r.err.find("error: "), std::string::npos) << table << "\n" << r.err;
        EXPECT_EQ(r.out, "") << table;
    }
    const RunnerRun csv = runText(head + "lote_texto.csv\"}");
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.out.find("Variável  R\r\n"), std::string::npos) << csv.out;
    // remove also deletes a directory, provided it is empty, so pasta.db needs no separate call.
    for (const char* scratch : {"pasta.db", "estragada.db", "lote_texto.csv"})
        std::filesystem::remove(scratch);
}

// A level that is no number between 0 and 1 names its field, whichever option.
TEST(EstimationBatch, ALevelThatIsNoNumberIsNamed) {
    {
        std::filesystem::remove("lote_alfa.db");
        auto t = DataTable::create("lote_alfa.db", {{"G", ColumnType::Text}, {"R", ColumnType::Numeric}});
        for (const auto& [g, r] :
             std::vector<std::pair<const char*, double>>{{"a", 1}, {"b", 2}, {"a", 3}, {"b", 5}})
            t->appendRow({std::string(g), r});
    }
    for (const char* option :
         {R"("option": "parametros")", R"("option": "diferenca", "classification": "G")"}) {
        // One value that does not parse, one above the range, and 0 itself, which shows that the
        // lower bound is excluded.
        for (const char* alpha : {"abc", "1.5", "0"}) {
            const RunnerRun r = runText(
                std::string(R"({"analysis": "estimacao", "input": "arquivo", "table": "lote_alfa.db", )") +
                option + R"(, "variables": ["R"], "alpha": ")" + alpha + "\"}");
            // Status 2 marks a fault in a field of the job, as opposed to the 1 expected for
            // unreadable tables and refused values.
            EXPECT_EQ(r.status, 2) << option << alpha;
            EXPECT_NE(
                r.err.find("campo \"alpha\": O \"Nível de significância:\" deve ser um número entre 0 e 1"),
                std::string::npos)
                << r.err;
            EXPECT_EQ(r.err.find("médias"), std::string::npos) << r.err;
        }
    }
    // "0,1" is the same level as "0.1".
    const auto with = [](const char* alpha) {
        return runText(
            std::string(R"({"analysis": "estimacao", "input": "arquivo", "table": "lote_alfa.db", )"
                        R"("option": "parametros", "variables": ["R"], "alpha": ")") +
            alpha + "\"}");
    };
    EXPECT_EQ(with("0,1").out, with("0.1").out);
    // Equal output alone would also hold if both jobs failed and printed nothing; the zero status
    // rules that out.
    EXPECT_EQ(with("0,1").status, 0);
}

// Typed values whose interval would come out reversed are refused, with exit 1.
TEST(EstimationBatch, NegativeVarianceOrDeviationIsRefused) {
    // For a variance of -4 and n = 10, the usual 95% chi-square limits would be -36 / 19.02 =
    // -1.89 and -36 / 2.70 = -13.33, the lower one above the upper.
    for (const char* json : {R"({"analysis": "estimacao", "input": "teclado", "parameter": "variancia",
             "steps": [{"variancia": "-4", "n": "10"}]})",
                             R"({"analysis": "estimacao", "input": "teclado", "parameter": "desvio",
             "steps": [{"desvio": "-2", "n": "10"}]})"}) {
        const RunnerRun r = runText(json);
        EXPECT_EQ(r.status, 1) << json;
        EXPECT_NE(r.err.find("error: Valor inválido para"), std::string::npos) << r.err;
        // Intervals are printed in square brackets, so the absence of one shows that no interval
        // was written before the refusal.
        EXPECT_EQ(r.out.find("["), std::string::npos) << r.out;
    }
}

TEST(EstimationBatch, HypothesisSteps) {
    const Outcome o = run(runHipotesesBatch, R"({"analysis": "hipoteses", "parameter": "proporcao",
        "steps": [{"y": "30", "n": "100", "h0": "0.2"}, {"h0": "0.3"}]})");
    // The sample proportion is 0.30. Against 0.2, z = 0.1 / sqrt(0.2 * 0.8 / 100) = 2.5, which
    // rejects; against 0.3 the difference is zero, which does not. The second step gives only h0,
    // so y and n must carry over from the first.
    EXPECT_EQ(o.outcome, BatchOutcome::Ran);
    EXPECT_EQ(o.report.rfind("Hipóteses sobre proporções\r\n", 0), 0u);
    EXPECT_NE(o.report.find("Rejeita-se Ho"), std::string::npos);
    EXPECT_NE(o.report.find("Não existe evidências"), std::string::npos);
}

TEST(EstimationBatch, FaultyFilesNameTheField) {
    // Each entry has one fault: unknown input, unknown parameter, misspelt step key, a boolean as
    // value, unknown option, a column the table lacks, and diferenca without its classification.
    // The analysis key is left out because run is handed the command itself.
    const char* files[] = {
        R"({"input": "voz", "parameter": "media", "steps": []})",
        R"({"input": "teclado", "parameter": "mediana", "steps": []})",
        R"({"input": "teclado", "parameter": "media", "steps": [{"medio": "1"}]})",
        R"({"input": "teclado", "parameter": "media", "steps": [{"n": true}]})",
        R"({"input": "arquivo", "table": "lote.db", "option": "tudo", "variables": ["R"]})",
        R"({"input": "arquivo", "table": "lote.db", "option": "parametros", "variables": ["S"]})",
        R"({"input": "arquivo", "table": "lote.db", "option": "diferenca", "variables": ["R"]})",
    };
    for (const char* f : files)
        EXPECT_THROW(run(runEstimacaoBatch, f), FieldError) << f;
    EXPECT_THROW(run(runHipotesesBatch, R"({"parameter": "cv", "steps": []})"), FieldError);
    // No step at all would run nothing and end as a success.
    for (const char* json :
         {R"({"analysis": "estimacao", "input": "teclado", "parameter": "media", "steps": []})",
          R"({"analysis": "hipoteses", "parameter": "media", "steps": []})"}) {
        // These jobs go through the runner, so they need the analysis key to select the command.
        const RunnerRun r = runText(json);
        EXPECT_EQ(r.status, 2) << json;
        EXPECT_NE(r.err.find("campo \"steps\": dê ao menos um passo"), std::string::npos) << r.err;
    }
    // Step keys are case-sensitive: h0 is accepted above, H0 is not.
    EXPECT_THROW(run(runHipotesesBatch, R"({"parameter": "media", "steps": [{"H0": "1"}]})"), FieldError);
}
