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

} // namespace
