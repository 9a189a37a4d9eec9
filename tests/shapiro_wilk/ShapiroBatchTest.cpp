// The "shapiro" command of kolpex-batch through the runner: sample sizes the routine cannot use are
// refused with a message naming n (exit 1) instead of printing W = 1 and Pr<W = 1 or an empty list,
// and the coefficients of two observations are 1/sqrt(2), not 0.
#include "batch/BatchRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(const nlohmann::json& file, bool json = false) {
    std::ostringstream out, err;
    const int status = kolpex::batch::runAnalysisText(file.dump(), fs::current_path(), 1, out, err,
                                                      json ? kolpex::batch::OutputFormat::Json
                                                           : kolpex::batch::OutputFormat::Text);
    return {status, out.str(), err.str()};
}

TEST(ShapiroBatch, SampleSizesOutsideTheRoutineAreRefusedByName) {
    const std::string fewA = "error: Tamanho da amostra (n) deve ser no mínimo 2 para os coeficientes a(i)\n";
    const std::string fewW =
        "error: Tamanho da amostra (n) deve ser no mínimo 3 para a probabilidade do teste W\n";
    const struct {
        nlohmann::json file;
        int status;
        std::string err;
    } cases[] = {
        {{{"command", "coeficientes"}, {"n", "1"}}, 1, fewA},
        {{{"command", "coeficientes"}, {"n", "0"}}, 1, fewA},
        {{{"command", "coeficientes"}, {"n", -1}}, 1, fewA},
        {{{"command", "coeficientes"}, {"n", "2147483647"}},
         1,
         "error: Tamanho da amostra (n) deve ser no máximo 1000000 para os coeficientes a(i)\n"},
        {{{"command", "coeficientes"}, {"n", "2,5"}},
         2,
         "error: campo \"n\": o tamanho da amostra deve ser um número inteiro (\"2,5\")\n"},
        {{{"command", "probabilidade"}, {"n", "2"}, {"W", "0.5"}}, 1, fewW},
        {{{"command", "probabilidade"}, {"n", "0"}, {"W", "0.5"}}, 1, fewW},
        {{{"command", "probabilidade"}, {"n", "-1"}, {"W", "0.5"}}, 1, fewW},
        {{{"command", "probabilidade"}, {"n", "20"}, {"W", "NaN"}},
         2,
         "error: campo \"W\": escreva um número (\"NaN\")\n"},
        {{{"command", "probabilidade"}, {"n", "20"}, {"W", "1e400"}},
         1,
         "warning: Limite de W fora de faixa (0..1])\n"},
    };
    for (const auto& c : cases) {
        nlohmann::json file = c.file;
        file["analysis"] = "shapiro";
        const Outcome r = run(file);
        EXPECT_EQ(r.status, c.status) << file.dump();
        EXPECT_EQ(r.err, c.err) << file.dump();
        EXPECT_EQ(r.out, "") << file.dump();
    }
}

// a(1) of two and three observations: the expected normal scores are -m and m (and 0), so a(1) is
// m / sqrt(2 m^2) = 1/sqrt(2) = 0.7071068 (the tabulated 0.7071 of both sizes).
TEST(ShapiroBatch, CoefficientsOfTwoAndThreeObservations) {
    for (const char* n : {"2", "3"}) {
        const Outcome report = run({{"analysis", "shapiro"}, {"command", "coeficientes"}, {"n", n}});
        EXPECT_EQ(report.status, 0) << n;
        EXPECT_NE(report.out.find("Observação (i)              a(i) \r\n           1        0.707106781\r\n"),
                  std::string::npos)
            << n << report.out;
        const Outcome json = run({{"analysis", "shapiro"}, {"command", "coeficientes"}, {"n", n}}, true);
        ASSERT_EQ(json.status, 0) << n;
        const auto a = nlohmann::json::parse(json.out).at("results").at("a");
        ASSERT_EQ(a.size(), n == std::string("2") ? 1u : 2u);
        EXPECT_NEAR(a[0].get<double>(), 0.70710678118654752, 1e-9);
    }
}

// A column the routine cannot test says why on its line, and its W and Pr are null, instead of
// W = 1 and Pr<W = 1; the other columns are tested as usual.
TEST(ShapiroBatch, ColumnsThatCannotBeTestedSaySo) {
    const fs::path table = fs::absolute("shapiro_poucos.csv");
    std::ofstream(table, std::ios::binary) << "DOIS,CONST,PROD\n1,5,10\n2,5,12\n,5,11\n,5,15\n,5,30\n";
    const nlohmann::json file = {{"analysis", "shapiro"},
                                 {"command", "amostra"},
                                 {"table", table.string()},
                                 {"variables", {"DOIS", "CONST", "PROD"}}};
    const Outcome report = run(file);
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find(
                  "\r\nDOIS                                   2 W não calculado: menos de 3 valores\r\n"
                  "CONST                                  5 W não calculado: todos os valores iguais\r\n"
                  "PROD                                   5 0.7441324561227 0.0262393\r\n"),
              std::string::npos)
        << report.out;
    const Outcome json = run(file, true);
    const auto samples = nlohmann::json::parse(json.out).at("results").at("samples");
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_TRUE(samples[0].at("W").is_null());
    EXPECT_TRUE(samples[0].at("Pr").is_null());
    EXPECT_EQ(samples[0].at("not_computed"), "menos de 3 valores");
    EXPECT_EQ(samples[1].at("not_computed"), "todos os valores iguais");
    EXPECT_FALSE(samples[2].contains("not_computed"));
    EXPECT_NEAR(samples[2].at("W").get<double>(), 0.744132456122716, 1e-12);
    fs::remove(table);
}

// A table that cannot be read says what is wrong and runs nothing.
TEST(ShapiroBatch, AMissingTableSaysSo) {
    const Outcome r = run({{"analysis", "shapiro"},
                           {"command", "amostra"},
                           {"table", fs::absolute("nao_existe.csv").string()},
                           {"variables", {"PROD"}}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("error: "), std::string::npos);
    EXPECT_NE(r.err.find("nao_existe.csv"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

} // namespace
