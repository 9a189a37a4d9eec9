// The example analysis files print their golden reports (written by regression_reference.py from the
// rules, see NOTAS.md of each case), and the batch commands refuse what they must.

#include "batch/BatchRunner.h"
#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"
#include "data/DataTable.h"
#include "regression/ModelSelection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace kolpex::batch;

namespace {

// The source directory is compiled in through a macro that the build must define, so examples and
// golden files are found whatever directory the tests are started from. Every path below is built
// from it.
const std::string kRoot = KOLPEX_SOURCE_DIR;

// Binary mode keeps line endings as stored, because callers compare the result with a report byte
// for byte. A file that cannot be opened gives an empty string and no error of its own, so a
// missing golden file shows up as a mismatch against the printed report.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterators copy blanks and newlines too, which formatted extraction would
    // skip; the default-constructed one marks the end of the file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs each analysis file from disk and compares everything it printed with the stored report, so
// a change of a single space fails. Example and golden names differ and are paired by hand:
// "regressao" reads examples/regression/regressao.json and is checked against
// tests/golden/regressao_completa/esperado.txt.
TEST(RegressionGolden, ExamplesPrintTheirGoldenReports) {
    const struct {
        const char* example;
        const char* golden;
    } cases[] = {{"regressao", "completa"},
                 {"selecao_backward", "backward"},
                 {"selecao_forward", "forward"},
                 {"selecao_stepwise", "stepwise"}};
    for (const auto& c : cases) {
        std::ostringstream out, err;
        // EXPECT rather than ASSERT lets the output comparison and the remaining examples still
        // run after a bad status; the error text is shown only when the check fails.
        EXPECT_EQ(runAnalysisFile(kRoot + "/examples/regression/" + c.example + ".json", 1, out, err), 0)
            << c.example << err.str();
        EXPECT_EQ(out.str(), fileText(kRoot + "/tests/golden/regressao_" + c.golden + "/esperado.txt"))
            << c.example;
    }
}

// Keeps the two streams apart, so a test can require a message in one and the absence of a report
// in the other.
struct BatchRun {
    int status;
    std::string out;
    std::string err;
};

// Runs a request held in memory instead of a file. The requests name their tables without a path,
// as in "dados.db", so the examples directory is passed along as the place they belong to.
BatchRun run(const std::string& json) {
    std::ostringstream out, err;
    const int status = runAnalysisText(json, kRoot + "/examples/regression", 1, out, err);
    return {status, out.str(), err.str()};
}

// In this table status 1 goes with terms or data that cannot be fitted, and status 2 with a
// request that is itself wrong: an unknown option, key, method or response column, or a level that
// is no number from 0 to 1. A new case needs the right one of the two as well as its message.
TEST(RegressionGolden, RefusalsNameTheirCause) {
    const struct {
        // The raw strings need the delimiter j because the JSON itself can contain a parenthesis
        // followed by a quote, as after 1/(X1-4), which would end a plain raw string early.
        const char* json;
        int status;
        // Looked up as a substring of the error text, so an entry may be a whole sentence or just
        // the fragment that identifies the cause, such as "opcoes".
        const char* message;
    } cases[] = {
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1+"]})j", 1,
         "Termo b(  1) \"X1+\": Erro de sintaxe. O termo não pode ser calculado em nenhuma linha da tabela."},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1","(X1"]})j", 1,
         "Termo b(  2) \"(X1\": Erro na colocacao de parenteses."},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":[" "]})j", 1,
         "Expressao nao encontrada"},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1*Peso"]})j", 1,
         "o nome \"Peso\" não corresponde a nenhuma coluna da tabela."},
        // "X1 " is not replaced (a blank ends no run) and its digit names slot 1, the text column Lote.
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1 * X2"]})j", 1,
         "Termo b(  1) \"X1 * X2\": a coluna \"Lote\" é de texto e não pode entrar num termo."},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["1/(X1-4)"]})j", 1,
         "Termo b(  1) \"1/(X1-4)\": divisão por zero na linha 4 da tabela. A análise da variável Y foi "
         "interrompida."},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["(X2-5)^0.5"]})j", 1,
         "potência fracionária de número negativo na linha 2 da tabela"},
        // A fault inside a term stays a fault whatever follows it (1/inf would be 0, x^0 would be 1).
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["1/(1/(X1-4))"]})j", 1,
         "divisão por zero na linha 4 da tabela"},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["((X2-5)^0.5)^0"]})j", 1,
         "potência fracionária de número negativo na linha 2 da tabela"},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Lote"],"terms":["X1"]})j", 1,
         "A variável Lote é de texto e não pode ser analisada como resposta."},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["Lote"]})j", 1,
         "a coluna \"Lote\" é de texto e não pode entrar num termo."},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1"],"options":["tipo3"]})j",
         2, "opção desconhecida \"tipo3\""},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["W"],"terms":["X1"]})j", 2,
         "a tabela não tem a coluna \"W\""},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1"],"opcoes":[]})j", 2,
         "opcoes"},
        {R"j({"analysis":"selecao","table":"dados.db","responses":["Y"],"terms":["X1"],"method":"lateral"})j",
         2, "use backward, forward ou stepwise"},
        // A level typed that is no number from 0 to 1 is refused naming its field, used or not.
        {R"j({"analysis":"selecao","table":"dados.db","responses":["Y"],"terms":["X1"],"method":"forward",
             "alpha_entrada":"abc"})j",
         2,
         "campo \"alpha_entrada\": O nível de significância de entrada deve ser um número entre 0 e 1 "
         "(\"abc\")."},
        {R"j({"analysis":"selecao","table":"dados.db","responses":["Y"],"terms":["X1"],"method":"forward",
             "alpha_permanencia":"0.05.1"})j",
         2, "campo \"alpha_permanencia\""},
        {R"j({"analysis":"selecao","table":"dados.db","responses":["Y"],"terms":["X1"],"method":"backward",
             "alpha_permanencia":"1,5"})j",
         2, "campo \"alpha_permanencia\""},
        // An unmatched ")" and what follows it are not dropped.
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1)*X2"]})j", 1,
         "Termo b(  1) \"X1)*X2\": Erro na colocacao de parenteses."},
        {R"j({"analysis":"selecao","table":"dados.db","responses":["Y"],"terms":["X1","X1)*X2"],
             "method":"forward"})j",
         1, "Termo b(  2) \"X1)*X2\": Erro na colocacao de parenteses."},
        // Values beyond what the cross products can square are refused with their term and row.
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X1^1000"]})j", 1,
         "Termo b(  1) \"X1^1000\": o valor passa de 1E150 em módulo, grande demais para o ajuste na linha 2 "
         "da "
         "tabela. A análise da variável Y foi interrompida."},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["X2","1e308*X1*10"]})j", 1,
         "Termo b(  2) \"1e308*X1*10\": o valor passa de 1E150 em módulo"},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["1e400*X1"]})j", 1,
         "Termo b(  1) \"1e400*X1\": o valor passa de 1E150 em módulo"},
        {R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],"terms":["10^5000*X1"]})j", 1,
         "Termo b(  1) \"10^5000*X1\": o resultado não é um número finito na linha 1 da tabela"},
        {R"j({"analysis":"selecao","table":"dados.db","responses":["Y"],"terms":["X2","X1^1000"],
             "method":"forward"})j",
         1, "Termo b(  2) \"X1^1000\": o valor passa de 1E150 em módulo"},
    };
    for (const auto& c : cases) {
        const BatchRun r = run(c.json);
        EXPECT_EQ(r.status, c.status) << c.json << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.json << "\n" << r.err;
        // A refused request must not leave a report begun on the output. The searched text has to
        // stay in step with the heading that reports print, or this check would pass without
        // testing anything.
        EXPECT_EQ(r.out.find("Análise de variância"), std::string::npos) << c.json;
    }
}

// Shares its golden file with the "regressao" example, so the table's file format must not alter
// one byte of the report. Terms and options here must keep producing that same report: if the
// golden file is regenerated for a changed example, this request has to follow.
TEST(RegressionGolden, CsvTableGivesTheSameReport) {
    // examples/regression/dados.csv holds the same table as dados.db.
    const BatchRun r = run(R"j({"analysis": "regressao", "table": "dados.csv", "responses": ["Y"],
        "terms": ["X1", "X2", "X1*X2", "(X3-10)/2", "X1^2"],
        "options": ["tipo1", "tipo2", "r2parciais", "xx", "xxinversa", "preditos", "padronizados"]})j");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, fileText(kRoot + "/tests/golden/regressao_completa/esperado.txt"));
}

// Calls the selection directly instead of through a batch request, because the list of final terms
// comes back through its last argument. The vectors are compared in order: both methods end with
// the same four terms, but backward lists them as requested, without (X3-10)/2, while stepwise
// starts with X1*X2.
TEST(RegressionGolden, SelectionLeavesItsFinalModel) {
    // The last model of each golden report (regressao_backward and regressao_stepwise), in its order.
    const auto table = kolpex::DataTable::open(kRoot + "/examples/regression/dados.db");
    kolpex::SelectionRequest request;
    request.terms = {"X1", "X2", "X1*X2", "(X3-10)/2", "X1^2"};
    // Responses are given as column indexes, whereas terms stay as text.
    request.responses = {table->columnIndex("Y")};
    const struct {
        kolpex::SelectionMethod method;
        std::vector<std::string> finalModel;
    } cases[] = {{kolpex::SelectionMethod::Backward, {"X1", "X2", "X1*X2", "X1^2"}},
                 {kolpex::SelectionMethod::Stepwise, {"X1*X2", "X1", "X1^2", "X2"}}};
    for (const auto& c : cases) {
        request.method = c.method;
        // Levels are passed as text, the form in which a request carries them. Both are set for
        // either method.
        request.entryLevel = "0.10";
        request.stayLevel = "0.05";
        kolpex::ReportDocument report;
        kolpex::ScriptedInteraction ui;
        // The placeholder shows that the call replaces the caller's list: if it appended, the
        // result would have five entries and the comparison would fail.
        std::vector<std::string> finalModel = {"left over"};
        EXPECT_TRUE(kolpex::runModelSelection(*table, request, report, ui, &finalModel));
        EXPECT_EQ(finalModel, c.finalModel);
    }
}

TEST(RegressionGolden, TooFewRowsAndNoErrorDegreesOfFreedom) {
    // The example has 11 complete rows for a model that uses X3; twelve terms need 13 parameters.
    const BatchRun r = run(R"j({"analysis":"regressao","table":"dados.db","responses":["Y"],
        "terms":["X1","X2","X3","X1^2","X2^2","X3^2","X1*X2","X1*X3","X2*X3","X1^3","X2^3","X3^3"]})j");
    EXPECT_EQ(r.status, 1);
    // The message must carry both counts. It would differ if rows with a missing value were
    // counted among the 11, or if the intercept were left out of the 13.
    EXPECT_NE(
        r.err.find("A variável Y tem 11 observações completas, menos do que os 13 parâmetros do modelo"),
        std::string::npos)
        << r.err;
}

} // namespace
