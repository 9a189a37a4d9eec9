/*
 * Feeds small JSON files to the batch form of the probability calculators and checks the outcome,
 * the exact messages and the report text. Most tests hand the parsed file to runProbabilidadeBatch
 * through a BatchContext; the last one goes through runAnalysisText and sees the exit status and
 * the two output streams instead. Between them they show that boxes carry over from step to step,
 * that a refused step keeps what earlier steps wrote, and that a malformed file throws before
 * anything is written.
 */
#include "calculators/batch/ProbabilidadeBatch.h"

#include "batch/BatchRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace kolpex;
using namespace kolpex::batch;

namespace {

const std::string kLine = std::string(80, '-') + "\r\n";

// Copies of what a run leaves behind, because the interaction and both documents are locals of
// run() and end with it.
struct Outcome {
    BatchOutcome outcome;
    std::string report;
    std::string startup;
    std::vector<std::string> log;
};

// Suits files that run or are refused. If the batch throws, the exception passes through and the
// report is lost, so the test of faulty files builds its own context.
Outcome run(const std::string& json) {
    const auto file = nlohmann::json::parse(json);
    ScriptedInteraction ui;
    ReportDocument report;
    ReportDocument startup;
    // The report goes before the start-up document. Both are ReportDocument, so the compiler would
    // not notice a swap.
    BatchContext ctx{file, ui, report, startup, "."};
    const BatchOutcome o = runProbabilidadeBatch(ctx);
    return {o, report.text(), startup.text(), ui.log()};
}

} // namespace

TEST(ProbabilidadeBatch, StepsKeepTheBoxesAndTheReportButtonMovesTheText) {
    // Step 2 keeps n and P from step 1; step 3 is refused and writes nothing.
    const Outcome o = run(R"({"analysis": "probabilidade", "distribution": "binomial", "steps": [
        {"n": "10", "y": "10", "P": "0.3", "event": "<="},
        {"y": 10, "event": ">"},
        {"n": "5", "y": "6"}]})");
    // One refused step decides the outcome of the whole file, although the two steps before it
    // ran.
    EXPECT_EQ(o.outcome, BatchOutcome::Refused);
    EXPECT_EQ(o.log, std::vector<std::string>{"error: n deve ser maior que y!"});
    // P(Y <= 10) = 1 and P(Y > 10) = 0 for n = 10.
    const std::string head =
        "Tamanho da amostra (n) : 10\r\nProbabilidade de sucesso (P):             0.30000000\r\n";
    // Each block opens and closes with its own rule, hence two rules in a row where the blocks
    // meet. The title is written once.
    EXPECT_EQ(o.report, "Cálculo de probabilidade para a Binomial\r\n" + kLine + head +
                            "P ( Y <= 10 ) = 1\r\n" + kLine + kLine + head + "P ( Y > 10 ) = 0\r\n" + kLine);
    // Text must not stay behind in the start-up document once the run has ended, even after a
    // refusal.
    EXPECT_EQ(o.startup, "");
}

// Checks that each distribution name is wired up and runs without a message; the numbers are not
// examined. Values appear both as JSON strings and as a bare number (0.05).
TEST(ProbabilidadeBatch, EveryDistributionRuns) {
    const char* files[] = {
        R"({"distribution": "binomial", "steps": [{"table": true, "n": "3", "P": "0.5"}]})",
        R"({"distribution": "poisson", "steps": [{"k": "3", "y": "2", "event": "<="}, {"table": true}]})",
        R"({"distribution": "normal", "steps": [{"xc": "1.96"}, {"mean": "1", "variance": "4", "p": "0.5"}]})",
        R"({"distribution": "t", "steps": [{"df": "10", "ncp": "1", "tc": "2"}, {"p": "0.05"}]})",
        R"({"distribution": "qui-quadrado", "steps": [{"df": "3", "x2c": "2"}, {"p": 0.05}]})",
        R"({"distribution": "F", "steps": [{"v1": "3", "v2": "10", "fc": "2.5"}, {"p": "0.05"}]})",
    };
    for (const char* f : files) {
        const Outcome o = run(f);
        EXPECT_EQ(o.outcome, BatchOutcome::Ran) << f;
        EXPECT_TRUE(o.log.empty()) << f;
        // A rule shows that a block or table was written, as the title alone has none.
        EXPECT_NE(o.report.find(kLine), std::string::npos) << f;
    }
}

// The faults are an unknown distribution, missing steps, two conflicting values in one step, an
// unknown key, an unknown event, a non-boolean table and a step that is not an object. Two files
// begin with a valid step, so the empty report proves that checking finishes before the first step
// runs.
TEST(ProbabilidadeBatch, FaultyFilesNameTheFieldAndRunNothing) {
    const char* files[] = {
        R"({"distribution": "gama", "steps": []})",
        R"({"distribution": "normal"})",
        R"({"distribution": "normal", "steps": [{"xc": "1"}, {"xc": "1", "p": "0.5"}]})",
        R"({"distribution": "normal", "steps": [{"xc": "1"}, {"media": "1", "xc": "1"}]})",
        R"({"distribution": "binomial", "steps": [{"n": "3", "y": "1", "P": "0.5", "event": "=="}]})",
        R"({"distribution": "binomial", "steps": [{"table": "sim"}]})",
        R"({"distribution": "F", "steps": [3]})",
    };
    for (const char* f : files) {
        const auto file = nlohmann::json::parse(f);
        ScriptedInteraction ui;
        ReportDocument report;
        ReportDocument startup;
        BatchContext ctx{file, ui, report, startup, "."};
        EXPECT_THROW(runProbabilidadeBatch(ctx), FieldError) << f;
        // Not even the title may be there.
        EXPECT_EQ(report.text(), "") << f;
        EXPECT_EQ(startup.text(), "") << f;
    }
}

// Through the runner: a typed box that is not a number stops the file naming it (exit 2), a decimal
// comma is a number, a quantile the calculation cannot reach is refused (exit 1) instead of x = 0,
// and the t block says which non-centrality it used.
TEST(ProbabilidadeBatch, TypedBoxesThroughTheRunner) {
    struct Case {
        const char* file;
        int status;
        std::string err;
        // With status 0, a piece the output must contain; with any other status, the complete
        // output.
        std::string inReport;
    };
    const Case cases[] = {
        {R"({"analysis": "probabilidade", "distribution": "binomial", "steps": [{"n": "20", "y": "1", "P": "abc"}]})",
         2, "error: campo \"steps[0].P\": \"abc\" não é um número\n", ""},
        {R"({"analysis": "probabilidade", "distribution": "normal", "steps": [{"xc": "NaN"}]})", 2,
         "error: campo \"steps[0].xc\": \"NaN\" não é um número\n", ""},
        {R"({"analysis": "probabilidade", "distribution": "binomial", "steps": [{"n": "20", "y": "1", "P": "0,05"}]})",
         0, "", "Probabilidade de sucesso (P):             0.05000000\r\n"},
        {R"({"analysis": "probabilidade", "distribution": "normal", "steps": [{"p": "1e-30"}]})", 1,
         "error: Valor de p fora do alcance do cálculo do quantil (muito próximo de 0 ou de 1)!\n",
         "Cálculo de probabilidade para a Normal\r\n"},
        {R"({"analysis": "probabilidade", "distribution": "t", "steps": [{"df": "10", "ncp": "1,5", "tc": "2"}]})",
         0, "", "Parâmetro de não centralidade:       1.50000000\r\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        const int status = runAnalysisText(c.file, std::filesystem::current_path(), 1, out, err);
        EXPECT_EQ(status, c.status) << c.file;
        // Compared in full, so a successful file must also leave the error stream empty.
        EXPECT_EQ(err.str(), c.err) << c.file;
        if (c.status == 0)
            EXPECT_NE(out.str().find(c.inReport), std::string::npos) << c.file << out.str();
        else // a refused step leaves the title alone in the report
            EXPECT_EQ(out.str(), c.inReport) << c.file;
    }
}
