// Each golden case's analysis file prints its expected report, written by descriptive_reference.py
// from the data and the report rules (see tests/golden/descritiva_*/NOTAS.md).

#include "batch/BatchRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace kolpex::batch;

namespace {

const std::string kGolden = std::string(KOLPEX_SOURCE_DIR) + "/tests/golden/";

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DescriptiveGolden, AnalysisFilesPrintTheirExpectedReports) {
    for (const char* name :
         {"descritiva_completa", "descritiva_niveis", "descritiva_amostra", "descritiva_shapiro_amostra",
          "descritiva_shapiro_coeficientes", "descritiva_shapiro_probabilidade"}) {
        std::ostringstream out, err;
        EXPECT_EQ(runAnalysisFile(kGolden + name + "/analise.json", 1, out, err), 0) << name << err.str();
        const std::string expected = fileText(kGolden + name + "/esperado.txt");
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(out.str(), expected) << name;
    }
}

struct BatchRun {
    int status;
    std::string out, err;
};

BatchRun run(const std::string& fields) {
    std::ostringstream out, err;
    const std::string json =
        R"({"analysis": "descritiva", "table": "dados.db", "variables": ["PROD"], )" + fields + "}";
    const int status =
        runAnalysisText(json, std::string(KOLPEX_SOURCE_DIR) + "/examples/descriptive", 1, out, err);
    return {status, out.str(), err.str()};
}

// A typed box that the window would refuse, an option of the wrong kind, or no variable: exit 2
// naming the field, and nothing printed (a section is never dropped without a word).
TEST(DescriptiveGolden, RefusedFieldsAreNamed) {
    const struct {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("mean_test": {"m0": "abc", "tests": ["t"]})", "campo \"mean_test.m0\""},
        {R"("mean_test": {"m0": "350,5.1", "tests": ["t"]})", "campo \"mean_test.m0\""},
        {R"("alpha": "abc")", "campo \"alpha\""},
        {R"("alpha": "0.7")", "campo \"alpha\""},
        {R"("decimals": "2.5")", "campo \"decimals\""},
        {R"("rows": true)", "campo \"rows\" deve ser um objeto"},
        {R"("rows": {"first": "abc"})",
         "campo \"rows.first\": \"Observação inicial\" deve ser um número de linha"},
        {R"("percentiles": null)", "campo \"percentiles\" deve ser um objeto"},
        {R"("frequency": [])", "campo \"frequency\" deve ser um objeto"},
        {R"("mean_test": "t")", "campo \"mean_test\" deve ser um objeto"},
        {R"("frequency": {"classes": "1000000", "table": true})",
         "campo \"frequency.classes\": use empirico, scott ou um número de classes acima de 1 e no máximo "
         "1000"},
        {R"("frequency": {"classes": "1001", "table": true})", "campo \"frequency.classes\""},
    };
    for (const auto& c : cases) {
        const BatchRun r = run(c.fields);
        EXPECT_EQ(r.status, 2) << c.fields << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.fields << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.fields;
    }
    std::ostringstream out, err;
    EXPECT_EQ(runAnalysisText(R"({"analysis": "descritiva", "table": "dados.db", "variables": []})",
                              std::string(KOLPEX_SOURCE_DIR) + "/examples/descriptive", 1, out, err),
              2);
    EXPECT_NE(err.str().find("campo \"variables\": escolha ao menos uma variável"), std::string::npos)
        << err.str();
}

// "," and "." are both decimal marks in a typed box: the same report either way, and the most
// classes allowed still run.
TEST(DescriptiveGolden, ACommaIsADecimalMark) {
    const BatchRun comma = run(R"("alpha": "0,1", "mean_test": {"m0": "350,5", "tests": ["t"]})");
    const BatchRun point = run(R"("alpha": "0.1", "mean_test": {"m0": "350.5", "tests": ["t"]})");
    EXPECT_EQ(comma.status, 0) << comma.err;
    EXPECT_EQ(comma.out, point.out);
    EXPECT_NE(comma.out.find("350.5"), std::string::npos);
    const BatchRun most = run(R"("frequency": {"classes": "1000", "table": true})");
    EXPECT_EQ(most.status, 0) << most.err;
}

} // namespace
