// Careless analysis files through the batch runner, as kolpex-batch runs them: a request that
// cannot be computed is exit 1 with its message, a typed box that is not a number is exit 2 naming
// the field, and a run whose numbers are wrong is never exit 0.
#include "batch/BatchRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

using namespace kolpex::batch;

namespace {

const std::filesystem::path kExamples = std::filesystem::path(KOLPEX_SOURCE_DIR) / "examples/anova";

struct RunResult {
    int status;
    std::string out, err;
};

RunResult run(const std::string& json) {
    std::ostringstream out, err;
    const int status = runAnalysisText(json, kExamples, 1, out, err);
    return {status, out.str(), err.str()};
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The split-plot example: DOSE_NITROGENIO has the levels 0, 0.2, 0.4 and 0.6.
std::string splitPlot(const std::string& model, const std::string& options,
                      const std::string& responses = R"([{"name": "PRODUCAO"}])") {
    return R"({"analysis": "anava", "table": "parcelas_subdivididas.db", "model": )" + model +
           R"(, "options": )" + options + R"(, "responses": )" + responses + "}";
}

const std::string kModel =
    R"(["BLOCO", "VARIEDADE", "erro=BLOCO*VARIEDADE", "DOSE_NITROGENIO", "VARIEDADE*DOSE_NITROGENIO"])";

// Log10(X) has no value at the dose 0: no model may be fitted to a made-up value. One message per
// analysis names the term and the level; the rest of the report is written; the run failed.
TEST(AnavaRunner, ARegressionTermWithoutAValueAtALevelIsNotFitted) {
    const RunResult r = run(splitPlot(
        kModel, R"({"DOSE_NITROGENIO": [{"test": "regression", "terms": [1, 10]}, {"test": "tukey"}]})",
        R"([{"name": "PRODUCAO", "transformations": ["sqrt"]}])"));
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string message = "warning: Tentativa de aplicar o termo de regressão Log10(X) ao nível 0 de "
                                "DOSE_NITROGENIO - operação ilegal A regressão não foi feita.";
    EXPECT_EQ(count(r.err, message), 2u) << r.err; // the response and its square root
    EXPECT_EQ(count(r.err, "warning:"), 2u) << r.err;
    EXPECT_EQ(r.out.find("Regressão para a FV"), std::string::npos);
    EXPECT_EQ(r.out.find("Modelos reduzidos"), std::string::npos);
    EXPECT_EQ(count(r.out, "TABELA DE ANÁLISE DE VARIÂNCIA"), 2u);
    EXPECT_EQ(count(r.out, "Teste Tukey para a FV DOSE_NITROGENIO"), 2u) << "the other option still runs";

    // The same request with terms that have a value everywhere runs.
    const RunResult fine =
        run(splitPlot(kModel, R"({"DOSE_NITROGENIO": [{"test": "regression", "terms": [1, 2]}]})"));
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_NE(fine.out.find("Regressão para a FV DOSE_NITROGENIO"), std::string::npos);
}

// Model lines the model dialog refuses when they are added: exit 1, the message naming the line,
// nothing computed.
TEST(AnavaRunner, BadModelLinesAreRefusedNamingThem) {
    const struct {
        const char* model;
        const char* named;
    } cases[] = {
        {R"(["BLOCO", "VARIEDADE*VARIEDADE"])", "Erro: fator repetido (VARIEDADE) em,  VARIEDADE*VARIEDADE!"},
        {R"(["BLOCO*BLOCO", "VARIEDADE"])", "Erro: fator repetido (BLOCO) em,  BLOCO*BLOCO!"},
        {R"j(["VARIEDADE", "DOSE_NITROGENIO(DOSE_NITROGENIO)"])j",
         "Erro: fator repetido (DOSE_NITROGENIO) em,  DOSE_NITROGENIO(DOSE_NITROGENIO)!"},
        {R"(["BLOCO", "VARIEDADE*DOSE"])", "Erro: a tabela não tem a coluna DOSE, em  VARIEDADE*DOSE!"},
        {R"(["BLOCO", "erro="])", "Erro: falta um nome de coluna em,  erro=!"},
        {R"(["BLOCO", ""])", "Erro: falta um nome de coluna em,  !"},
        {R"([])", "Erro: Arquivo não tem FV's' definidas!"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(splitPlot(c.model, "{}"));
        EXPECT_EQ(r.status, 1) << c.model;
        EXPECT_EQ(r.err, "warning: " + std::string(c.named) + "\n") << c.model;
        EXPECT_EQ(r.out, "") << c.model;
    }
}

// Typed boxes of an analysis file: a decimal comma works as the point does; a text that is not a
// number, or a level outside (0, 1), is exit 2 naming the field, never replaced by another value.
TEST(AnavaRunner, TypedBoxesTakeACommaAndRefuseTheRest) {
    const RunResult comma = run(splitPlot(kModel, R"({"VARIEDADE": [{"test": "lsd", "alpha": "0,01"}]})"));
    EXPECT_EQ(comma.status, 0) << comma.err;
    EXPECT_EQ(comma.err, "");
    EXPECT_NE(comma.out.find("NMS: 0.01\r\n"), std::string::npos);
    const RunResult point = run(splitPlot(kModel, R"({"VARIEDADE": [{"test": "lsd", "alpha": "0.01"}]})"));
    EXPECT_EQ(point.out, comma.out);

    const RunResult contrast = run(
        splitPlot(kModel, R"({"VARIEDADE": [{"test": "contrasts", "contrasts": [["1", "-0,5", "-0.5"]]}]})"));
    EXPECT_EQ(contrast.status, 0) << contrast.err;
    EXPECT_NE(contrast.out.find("CONTRASTE NÚMERO 1"), std::string::npos);

    const struct {
        std::string options;
        const char* field;
    } refused[] = {
        {R"({"VARIEDADE": [{"test": "lsd", "alpha": "abc"}]})", "\"options.VARIEDADE[0].alpha\""},
        {R"({"VARIEDADE": [{"test": "lsd", "alpha": "0,0.1"}]})", "\"options.VARIEDADE[0].alpha\""},
        {R"({"VARIEDADE": [{"test": "lsd", "alpha": 7}]})", "\"options.VARIEDADE[0].alpha\""},
        {R"({"VARIEDADE": [{"test": "lsd", "alpha": 0}]})", "\"options.VARIEDADE[0].alpha\""},
        {R"({"VARIEDADE": [{"test": "lsd", "alpha": "-0.05"}]})", "\"options.VARIEDADE[0].alpha\""},
        {R"({"VARIEDADE": [{"test": "contrasts", "contrasts": [["1", "-1"], ["1", "x", "-1"]]}]})",
         "\"options.VARIEDADE[0].contrasts[1][1]\""},
        {R"({"VARIEDADE*DOSE_NITROGENIO": [{"test": "tukey", "breakdown": "VARIEDADE",
             "complex_variance": {"qmea": 1, "qmeb": 2, "b": "três", "k": 4}}]})",
         "\"options.VARIEDADE*DOSE_NITROGENIO[0].complex_variance\""},
        {R"({"VARIEDADE*DOSE_NITROGENIO": [{"test": "tukey", "breakdown": "VARIEDADE",
             "complex_variance": {"qmea": 1, "qmeb": 2, "b": 3, "k": "2,5"}}]})",
         "\"options.VARIEDADE*DOSE_NITROGENIO[0].complex_variance\""},
    };
    for (const auto& c : refused) {
        const RunResult r = run(splitPlot(kModel, c.options));
        EXPECT_EQ(r.status, 2) << c.options;
        EXPECT_NE(r.err.find(c.field), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.options;
    }
}

// A contrast of an analysis file that is not one is not computed: its messages, the others
// computed and numbered on, and the run failed.
TEST(AnavaRunner, AContrastThatIsNotOneFailsTheRun) {
    const RunResult r = run(splitPlot(
        kModel, R"({"VARIEDADE": [{"test": "contrasts", "contrasts": [["1", "1", "-2"], ["1", "1"]]}]})"));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "warning: Esse não é um contraste, pois não soma zero!\n"
                     "warning: Aviso: ERROS foram encontrados! Nada foi feito para esse contraste!\n");
    EXPECT_NE(r.out.find("CONTRASTE NÚMERO 1"), std::string::npos);
    EXPECT_EQ(r.out.find("CONTRASTE NÚMERO 2"), std::string::npos);
}

} // namespace
