// The example analysis files print the reports that bootstrap_reference.py derives independently
// (exact rationals, 40-digit quantiles, the generators from their published definitions) for
// --seed 7, whatever the number of threads, and for "seed": "7" in the file whatever the command
// line says; the batch command refuses what it must.

#include "batch/BatchRunner.h"
#include "core/Parallelism.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace kolpex::batch;

namespace {

const std::string kRoot = KOLPEX_SOURCE_DIR;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BootstrapGolden, ExamplesPrintTheirGoldenReportsWithAnyThreadCount) {
    for (const char* procedure : {"tukey", "snk", "controle", "agrupamento"})
        for (const unsigned threads : {1u, 2u, 8u}) {
            kolpex::setWorkerThreads(threads);
            std::ostringstream out, err;
            EXPECT_EQ(runAnalysisFile(kRoot + "/examples/bootstrap/" + procedure + ".json", 7, out, err), 0)
                << procedure << err.str();
            EXPECT_EQ(out.str(), fileText(kRoot + "/tests/golden/bootstrap_" + procedure + "/esperado.txt"))
                << procedure << " threads " << threads;
        }
    kolpex::setWorkerThreads(0);
}

// A seed in the file gives the report of that --seed whatever the command line says, as a text or a
// JSON integer: what an analysis saved from the window needs to repeat its resamples.
TEST(BootstrapGolden, SeedFieldGivesTheReportOfThatCommandLineSeed) {
    const std::string golden = fileText(kRoot + "/tests/golden/bootstrap_tukey/esperado.txt");
    for (const std::string seed : {R"("7")", "7"}) {
        const std::string json =
            R"({"analysis":"bootstrap","table":"dados.db","classification":"TRAT","response":"PROD",)"
            R"("procedure":"tukey","resamples":"2000","alpha":"0.05","decimals":"6","seed":)" +
            seed + "}";
        std::ostringstream out, err;
        EXPECT_EQ(runAnalysisText(json, kRoot + "/examples/bootstrap", 1, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), golden) << seed;
    }
}

TEST(BootstrapGolden, RefusalsNameTheirCause) {
    const struct {
        const char* json;
        int status;
        const char* message;
    } cases[] = {
        {R"j({"analysis":"bootstrap","table":"dados.db","classification":"TRAT","response":"PROD","procedure":"duncan"})j",
         2, "campo \"procedure\": use tukey, snk, controle ou agrupamento"},
        {R"j({"analysis":"bootstrap","table":"dados.db","classification":"TRAT","response":"PROD","procedure":"snk","B":"9"})j",
         2, "\"B\""},
        {R"j({"analysis":"bootstrap","table":"dados.db","classification":"X","response":"PROD","procedure":"snk"})j",
         2, "campo \"classification\": a tabela não tem a coluna \"X\""},
        {R"j({"analysis":"bootstrap","table":"dados.db","classification":"TRAT","response":"PROD","procedure":"snk","resamples":"-5"})j",
         1, "O número de reamostragens de bootstrap deve ser pelo menos 1."},
        {R"j({"analysis":"bootstrap","table":"dados.db","classification":"TRAT","response":"PROD","procedure":"snk","seed":"-1"})j",
         2,
         "campo \"seed\": use um número inteiro de 0 a 18446744073709551615, só com algarismos (recebido "
         "\"-1\")"},
        {R"j({"analysis":"bootstrap","table":"dados.db","classification":"TRAT","response":"PROD","procedure":"snk","seed":"18446744073709551616"})j",
         2, "(recebido \"18446744073709551616\")"},
        {R"j({"analysis":"bootstrap","table":"dados.db","classification":"TRAT","response":"PROD","procedure":"snk","seed":1.5})j",
         2, "(recebido \"1.5\")"},
        {R"j({"analysis":"bootstrap","table":"dados.db","classification":"TRAT","response":"PROD","procedure":"snk","seed":true})j",
         2, "campo \"seed\" deve ser um texto ou número"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(runAnalysisText(c.json, kRoot + "/examples/bootstrap", 1, out, err), c.status) << c.json;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

} // namespace
