// The kernel command of kolpex-batch: the example against its expected report (written by
// tests/golden/kernel_reference.py, see NOTAS.md there), the chart file and the refusals.
#include "kernel/batch/KernelBatch.h"
#include "batch/BatchRunner.h"
#include "data/DataTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace kolpex;
using namespace kolpex::batch;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = KOLPEX_SOURCE_DIR;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs an analysis file whose table is the example's, with the chart (if any) in the test's folder.
Outcome run(nlohmann::json file) {
    file["table"] = (kSource / "examples/kernel/dados.db").string();
    std::ostringstream out, err;
    const int status = runAnalysisText(file.dump(), fs::current_path(), 1234, out, err);
    return {status, out.str(), err.str()};
}

TEST(KernelBatch, ExampleMatchesItsExpectedReport) {
    auto file = nlohmann::json::parse(readFile(kSource / "examples/kernel/kernel.json"));
    ASSERT_EQ(file.at("chart"), "densidade.svg");
    file.erase("chart");
    const Outcome r = run(file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, readFile(kSource / "tests/golden/kernel_producao/esperado.txt"));
    EXPECT_EQ(r.err, readFile(kSource / "tests/golden/kernel_producao/mensagens.txt"));
}

TEST(KernelBatch, WritesTheChartAndCanLeaveTheReportOut) {
    fs::remove("curva.svg");
    const Outcome r =
        run({{"analysis", "kernel"}, {"variable", "PROD"}, {"report", false}, {"chart", "curva.svg"}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    const std::string svg = readFile("curva.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find(">densidade kernel<"), std::string::npos);
    EXPECT_NE(svg.find(">Kernel estimator<"), std::string::npos);
    // 200 points by default: 199 blanks between the polyline's pairs.
    const auto begin = svg.find("points=\"") + 8;
    const std::string points = svg.substr(begin, svg.find('"', begin) - begin);
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 200);
    fs::remove("curva.svg");
}

TEST(KernelBatch, UsersHUnderRuleFive) {
    const Outcome r =
        run({{"analysis", "kernel"}, {"variable", "PROD"}, {"bandwidth", "5"}, {"h", 0.8}, {"points", "11"}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "info: h = 0.8; células vazias deixadas de fora: 1\n");
    // lo = 3.59 - 1.6 = 1.99, the first point of the estimate.
    EXPECT_NE(r.out.find("\r\nDensity kernel estimator\r\n 1.990000000000 "), std::string::npos);
}

TEST(KernelBatch, RefusalsCarryTheWindowsMessages) {
    struct Case {
        nlohmann::json fields;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{{"points", "10"}}, 1, "error: Número de pontos do gráfico deve ser superior a 10\n"},
        {{{"points", "2.5"}}, 1, "error: \"2.5\" não é um número inteiro válido para o número de pontos\n"},
        {{{"bandwidth", "5"}, {"h", "0"}}, 1, "error: Erro na especificação de h\n"},
        {{{"bandwidth", "5"}, {"h", "1,5"}}, 1, "error: \"1,5\" não é um valor numérico válido para h\n"},
        {{{"kernel", "6"}}, 2, "error: campo \"kernel\": use um código de 1 a 5 (recebido \"6\")\n"},
        {{{"chart", "a.gif"}},
         2,
         "error: campo \"chart\": o gráfico é gravado em SVG ou PNG; use um nome terminado em .svg ou "
         ".png\n"},
        // Without the program's picture writer (as in a build without Qt) PNG is refused by name.
        {{{"chart", "a.png"}},
         2,
         "error: campo \"chart\": este kolpex-batch foi compilado sem Qt e não grava PNG; use um nome "
         "terminado em .svg\n"},
        {{{"pontos", "20"}},
         2,
         "error: campo \"pontos\" desconhecido (use table, variable, kernel, bandwidth, h, points, report, "
         "chart, seed)\n"},
        {{{"seed", "-1"}},
         2,
         "error: campo \"seed\": use um número inteiro de 0 a 18446744073709551615, só com algarismos "
         "(recebido \"-1\")\n"},
        {{{"seed", "18446744073709551616"}},
         2,
         "error: campo \"seed\": use um número inteiro de 0 a 18446744073709551615, só com algarismos "
         "(recebido \"18446744073709551616\")\n"},
        {{{"variable", "XX"}}, 2, "error: campo \"variable\": a tabela não tem a coluna \"XX\"\n"},
        {{{"variable", "PARCELA"}, {"report", "sim"}}, 2, "error: campo \"report\": use true ou false\n"},
    };
    for (const auto& c : cases) {
        nlohmann::json file = {{"analysis", "kernel"}, {"variable", "PROD"}};
        for (const auto& [k, v] : c.fields.items())
            file[k] = v;
        const Outcome r = run(file);
        EXPECT_EQ(r.status, c.status) << c.fields.dump();
        EXPECT_EQ(r.err, c.err) << c.fields.dump();
        EXPECT_EQ(r.out, "") << c.fields.dump();
    }
}

// A text column is estimated from random values: a seed in the file draws what that --seed would,
// whatever the command line says, as a text or a JSON integer.
TEST(KernelBatch, SeedFieldDrawsWhatThatCommandLineSeedWould) {
    const fs::path table = fs::absolute("kernel_texto.db");
    fs::remove(table);
    {
        auto t = DataTable::create(table.string(), {{"NOME", ColumnType::Text}});
        for (const char* name : {"a", "b", "c", "d", "e"})
            t->appendRow({std::string(name)});
    }
    auto runOn = [&](nlohmann::json file, unsigned long long seed) {
        file["analysis"] = "kernel";
        file["table"] = table.string();
        file["variable"] = "NOME";
        std::ostringstream out, err;
        const int status = runAnalysisText(file.dump(), fs::current_path(), seed, out, err);
        return Outcome{status, out.str(), err.str()};
    };
    const Outcome byCommandLine = runOn(nlohmann::json::object(), 99);
    ASSERT_EQ(byCommandLine.status, 0);
    EXPECT_EQ(byCommandLine.err.rfind(
                  "error: Erro: variável alfanumérico  Valores preenchidos aleatoriamente\n", 0),
              0u);
    EXPECT_EQ(runOn({{"seed", "99"}}, 1234).out, byCommandLine.out);
    EXPECT_EQ(runOn({{"seed", 99}}, 1).out, byCommandLine.out);
    EXPECT_NE(runOn({{"seed", "98"}}, 99).out, byCommandLine.out);
    fs::remove(table);
}

} // namespace
