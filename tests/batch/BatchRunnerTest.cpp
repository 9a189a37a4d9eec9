#include "batch/BatchRunner.h"
#include "batch/BatchContext.h"
#include "batch/CommandLine.h"
#include "batch/Commands.h"
#include "core/ReportFormat.h"
#include "core/Text.h"
#include "core/TypedNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace kolpex::batch;
namespace fs = std::filesystem;

namespace {

const std::string kSource = KOLPEX_SOURCE_DIR;
const std::string kExamples = kSource + "/examples/anova";

struct BatchResult {
    int status;
    std::string out, err;
};

BatchResult run(const std::string& json, const fs::path& baseDir = ".") {
    std::ostringstream out, err;
    const int status = runAnalysisText(json, baseDir, 1, out, err);
    return {status, out.str(), err.str()};
}

BatchResult commandLine(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sets LC_NUMERIC for one test and puts the previous one back.
class NumericLocale {
public:
    explicit NumericLocale(const char* name) : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

TEST(BatchRunner, WritesTheReportExactly) {
    const BatchResult r = run(R"({"analysis": "relatorio", "text": "Título\r\nlinha 2\r\n"})");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Título\r\nlinha 2\r\n");
    EXPECT_EQ(r.err, "");
}

TEST(BatchRunner, BadFilesAndFieldsExitWithTwoNamingTheField) {
    const struct {
        const char* json;
        const char* inMessage;
    } cases[] = {
        {"{not json", "arquivo de análise inválido"},
        {"[1, 2]", "objeto JSON"},
        {R"({"analysis": "relatorio", "text": "x", "n": 1e999999})", "arquivo de análise inválido"},
        {R"({"text": "x"})", "\"analysis\" ausente"},
        {R"({"analysis": "nada"})", "análise desconhecida \"nada\""},
        {R"({"analysis": "relatorio"})", "\"text\" ausente"},
        {R"({"analysis": "relatorio", "text": 3})", "\"text\" deve ser um texto"},
        {R"({"analysis": "relatorio", "text": "x", "answers": {"Salvar?": "talvez"}})", "\"answers\""},
        // The parser would keep the last of two values, or wrap an integer past 2^63 - 1 to a negative.
        {R"({"analysis": "relatorio", "text": "a", "text": "b"})", "campo \"text\" repetido"},
        {R"({"analysis": "probabilidade", "distribution": "binomial",
             "steps": [{"n": 10}, {"n": 18446744073709551615, "y": "1", "P": "0.5"}]})",
         "campo \"steps[1].n\": número inteiro fora do intervalo de 64 bits"},
        {R"({"analysis": "probabilidade", "distribution": "poisson", "steps": [{"k": 99999999999999999999}]})",
         "campo \"steps[0].k\": número inteiro fora"},
        {R"({"analysis": "probabilidade", "distribution": "poisson", "steps": [{"k": -9223372036854775809}]})",
         "campo \"steps[0].k\": número inteiro fora"},
    };
    for (const auto& c : cases) {
        const BatchResult r = run(c.json);
        EXPECT_EQ(r.status, 2) << c.json;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.json;
    }
}

// Each command, at each level it reads, refuses a field it does not know and names it with its path;
// so does a field of a known name that the runner cannot read, instead of taking its default.
TEST(BatchRunner, UnknownAndUnreadableFieldsAtEveryLevelExitWithTwo) {
    const std::string anava = R"({"analysis": "anava", "table": "dic.db", "model": ["GRUPO"], )";
    const std::string slot = anava + R"("responses": [{"name": "PESO"}], "options": {"GRUPO": [)";
    const struct {
        std::string json;
        const char* inMessage;
    } cases[] = {
        {R"({"analysis": "relatorio", "text": "x", "txt": "y"})", "campo \"txt\" desconhecido (use text)"},
        {anava + R"("responses": [{"name": "PESO"}], "optons": {}})", "campo \"optons\" desconhecido"},
        {slot + R"({"test": "tukey", "alfa": 0.01}]}})", "campo \"options.GRUPO[0].alfa\" desconhecido"},
        {slot + R"({"test": "tukey"}, {"test": "lsd", "teste": 1}]}})", "\"options.GRUPO[1].teste\""},
        {anava + R"("responses": [{"nome": "PESO"}]})", "campo \"responses[0].nome\" desconhecido"},
        {slot + R"({"test": "tukey", "alpha": true}]}})", "\"alpha\" deve ser um texto ou número"},
        {slot + R"({"test": 1.5}]}})", "\"options.GRUPO[0].test\""},
        {slot + R"("tukey"]}})", "\"options.GRUPO[0]\": deve ser um objeto"},
        {slot + R"({"test": "regression", "terms": "1"}]}})",
         "\"options.GRUPO[0].terms\": deve ser uma lista"},
        {anava + R"("responses": [{"name": "PESO", "transformations": "ln"}]})",
         "\"responses[0].transformations\": deve ser uma lista"},
        {R"({"analysis": "probabilidade", "distribution": "normal", "steps": [{"xc": 1}, {"xc": 1, "media": 2}]})",
         "campo \"steps[1].media\" desconhecido"},
        {R"({"analysis": "probabilidade", "distribution": "normal", "step": []})",
         "campo \"step\" desconhecido"},
        {R"({"analysis": "estimacao", "input": "teclado", "parameter": "media", "steps": [{"alfa": "0.1"}]})",
         "campo \"steps[0].alfa\" desconhecido (use media, n, alpha, variancia)"},
        {R"({"analysis": "estimacao", "input": "arquivo", "table": "dic.db", "option": "parametros",
             "variables": ["PESO"], "classification": "GRUPO"})",
         "campo \"classification\" desconhecido"},
        {R"({"analysis": "hipoteses", "parameter": "media", "steps": [{"H0": "1"}]})", "\"steps[0].H0\""},
        {R"({"analysis": "importar", "input": "x.txt", "output": "x.db", "planilha": "P"})", "\"planilha\""},
        {R"({"analysis": "exportar", "table": "dic.db", "output": "x.csv", "formato": "csv"})",
         "\"formato\""},
    };
    for (const auto& c : cases) {
        const BatchResult r = run(c.json, kExamples);
        EXPECT_EQ(r.status, 2) << c.json;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << c.json << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.json;
    }
    EXPECT_FALSE(fs::exists(kExamples + "/x.db"));
    EXPECT_FALSE(fs::exists(kExamples + "/x.csv"));
}

// The command line: help and version on standard output with status 0; anything it cannot take
// gives the usage or a message naming the option, with status 2, and runs nothing.
TEST(BatchRunner, CommandLine) {
    writeFile("ok.json", R"({"analysis": "relatorio", "text": "ok"})");
    fs::create_directories("pasta.json");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out; // exactly, when given
        const char* err; // a part of the message
    } cases[] = {
        {{"--version"}, 0, std::string("kolpex-batch ") + KOLPEX_VERSION + "\n", ""},
        {{}, 2, "", "uso: kolpex-batch [--seed N] [--threads N] [--format text|json] ARQUIVO.json"},
        {{"--seed", "-1", "ok.json"}, 2, "", "--seed: \"-1\" não é um número inteiro"},
        {{"--seed", "1.5", "ok.json"}, 2, "", "--seed: \"1.5\""},
        {{"--seed", "12abc", "ok.json"}, 2, "", "--seed: \"12abc\""},
        {{"--seed", " 7", "ok.json"}, 2, "", "--seed: \" 7\""},
        {{"--seed", "18446744073709551616", "ok.json"}, 2, "", "--seed: \"18446744073709551616\""},
        {{"ok.json", "--seed"}, 2, "", "--seed: falta o número"},
        {{"--sed", "1", "ok.json"}, 2, "", "opção desconhecida \"--sed\""},
        {{"ok.json", "ok.json"}, 2, "", "um único arquivo de análise"},
        {{"pasta.json"}, 2, "", "\"pasta.json\" é uma pasta, não um arquivo de análise"},
        {{"nao/existe.json"}, 2, "", "não foi possível ler o arquivo de análise \"nao/existe.json\""},
        {{"--seed", "18446744073709551615", "ok.json"}, 0, "ok", ""},
    };
    for (const auto& c : cases) {
        const BatchResult r = commandLine(c.args);
        const std::string args = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, c.status) << args;
        EXPECT_EQ(r.out, c.out) << args;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << args << "\n" << r.err;
    }

    const BatchResult help = commandLine({"ok.json", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("uso: kolpex-batch", 0), 0u);
    for (const auto& command : commands())
        EXPECT_NE(help.out.find(std::string("\n  ") + command.name + " "), std::string::npos) << command.name;
}

// A file-system error inside a command is that command's error message and status 1, never an
// abort of the program.
TEST(BatchRunner, FileSystemErrorsInACommandExitWithOne) {
    fs::create_directories("pasta");
    const std::string longName = std::string(300, 'n') + ".csv";
    const struct {
        std::string json;
        std::string output; // nothing may be left under this name
    } cases[] = {
        {R"({"analysis": "importar", "input": "pasta", "format": "texto", "output": "pasta.db"})",
         "pasta.db"},
        {R"({"analysis": "exportar", "table": ")" + kExamples + R"(/dic.db", "output": ")" + longName +
             R"("})",
         longName},
    };
    for (const auto& c : cases) {
        const BatchResult r = run(c.json);
        EXPECT_EQ(r.status, 1) << c.json;
        EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
        std::error_code ec;
        EXPECT_FALSE(fs::exists(c.output, ec)) << c.json;
    }
}

// Under a locale whose decimal separator is a comma, a JSON number must still be the number it is:
// the shortest text that reads back as the same double, with ".".
TEST(BatchRunner, JsonNumbersBecomeTheSameTypedTextUnderEveryLocale) {
    NumericLocale ptBR("pt_BR.UTF-8");
    if (!ptBR.active())
        GTEST_SKIP() << "pt_BR.UTF-8 is not generated here (scripts/install-deps.sh generates it)";
    // Shortest round-trip forms of IEEE doubles, worked out by hand (0.1 + 0.2 is the double just
    // above 0.3, which needs 17 digits).
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {"0.01", "0.01"},
        {"0.5", "0.5"},
        {"1e-7", "1e-07"},
        {"10.0", "10"},
        {"-2.5e3", "-2500"},
        {"-5", "-5"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"18446744073709551615", "18446744073709551615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(nlohmann::json::parse(c.json)), c.text) << c.json;
    // What a box makes of that text does not depend on the locale either.
    EXPECT_EQ(kolpex::typedReal("0.01"), 0.01L);
    EXPECT_EQ(kolpex::typedReal("0,01"), 0.01L);

    // The reports' rule, which the comparison of the examples under two locales cannot tell apart
    // (it accepts a comma for a point between any two digits): only the general format follows the
    // locale; the fixed and scientific ones keep the point.
    EXPECT_EQ(kolpex::General(0.25L), "0,25");
    EXPECT_EQ(kolpex::Fixed(0.25L, 6, 2), "  0.25");
    EXPECT_EQ(kolpex::Sci(0.25L, 11), " 2.50E-0001");

    // The same analysis with the values as numbers and as typed texts, under the comma locale.
    const auto anava = [](const std::string& alpha) {
        return run(R"({"analysis": "anava", "table": "dic.db", "model": ["GRUPO"],
                       "options": {"GRUPO": [{"test": "tukey", "alpha": )" +
                       alpha + R"(}]}, "responses": [{"name": "PESO"}]})",
                   kExamples);
    };
    const BatchResult number = anava("0.01"), text = anava("\"0.01\""), usual = anava("0.05");
    EXPECT_EQ(number.status, 0);
    EXPECT_EQ(number.err, "");
    EXPECT_EQ(number.out, text.out);
    EXPECT_NE(number.out, usual.out) << "the level given must be the level used";

    const auto binomial = [](const std::string& p) {
        return run(R"({"analysis": "probabilidade", "distribution": "binomial",
                       "steps": [{"n": 10, "y": 3, "P": )" +
                   p + "}]}");
    };
    const BatchResult pNumber = binomial("0.5"), pText = binomial("\"0.5\"");
    EXPECT_EQ(pNumber.status, 0);
    EXPECT_EQ(pNumber.err, "");
    EXPECT_EQ(pNumber.out, pText.out);
}

// A file that is not JSON is told in Portuguese with its name, line and column (counted in
// characters, by hand below) and what was expected; the library's English and the file's raw bytes
// never reach standard error. A NUL byte, where the parser would stop reading and run what came
// before it, is refused wherever it is.
TEST(BatchRunner, SyntaxErrorsNameTheLineAndColumnInPortuguese) {
    const std::string prefix = "error: arquivo de análise inválido (";
    const struct {
        std::string json;
        std::string message; // after the prefix
    } cases[] = {
        // The '}' is the 39th character.
        {R"({"analysis": "relatorio", "text": "x",})",
         "linha 1, coluna 39): esperava o nome de um campo entre aspas (encontrado \"}\")"},
        // Line 3: two blanks, "texto": (8), a blank, "ação" (6 characters, 8 bytes), a blank: col 19.
        {"{\n  \"analysis\": \"relatorio\",\n  \"texto\": \"ação\" \"x\"\n}",
         "linha 3, coluna 19): esperava \",\" ou \"}\" (encontrado o início de um texto)"},
        {R"({"analysis": "relatorio" "text": "x"})",
         "linha 1, coluna 26): esperava \",\" ou \"}\" (encontrado o início de um texto)"},
        // A Latin-1 "é" after 36 characters.
        {"{\"analysis\": \"relatorio\", \"text\": \"a\xE9"
         "b\"}",
         "linha 1, coluna 37): bytes que não formam texto UTF-8 (grave o arquivo em UTF-8) (byte 0xE9)"},
        {std::string(R"({"analysis": "relatorio", "text": "x"})") + '\0' + "lixo",
         "linha 1, coluna 39): byte nulo no arquivo (caractere U+0000)"},
        {"", "linha 1, coluna 1): o arquivo está vazio"},
        {" \r\n", "linha 1, coluna 1): o arquivo está vazio"},
        {std::string("\xFF\xFE{\0", 4), "linha 1, coluna 1): o arquivo está em UTF-16; grave-o em UTF-8"},
        // The 'd' after "C:\" is the 36th character.
        {R"({"analysis": "anava", "table": "C:\dados.db"})",
         "linha 1, coluna 36): barra invertida antes de um caractere que não pode segui-la (num caminho do "
         "Windows, escreva \\\\ ou /) (encontrado \"d\")"},
        {R"({"analysis": "relatorio", "text": "x")",
         "linha 1, coluna 38): o arquivo acaba antes de fechar o JSON"},
        {R"({"analysis": "relatorio", "text": "x"} {})",
         "linha 1, coluna 40): há mais texto depois do fim do objeto JSON (encontrado \"{\")"},
        {R"({"analysis": relatorio})",
         "linha 1, coluna 14): valor inválido (textos vão entre aspas; true, false e null em minúsculas) "
         "(encontrado \"r\")"},
        {R"({"n": 1e999})", "linha 1, coluna 7): número grande demais (encontrado \"1\")"},
        {"{\"text\": \"a\nb\"}",
         "linha 1, coluna 12): caractere de controle dentro de um texto (uma quebra de linha ou tabulação "
         "entre aspas se escreve \\n ou \\t) (caractere U+000A)"},
    };
    for (const auto& c : cases) {
        const BatchResult r = run(c.json);
        EXPECT_EQ(r.status, 2) << c.json;
        EXPECT_EQ(r.err, prefix + c.message + "\n") << c.json;
        EXPECT_EQ(r.out, "");
    }

    // A byte order mark before the JSON is allowed and not counted as a column.
    EXPECT_EQ(run("\xEF\xBB\xBF{\"analysis\": \"relatorio\", \"text\": \"ok\"}").out, "ok");
    EXPECT_EQ(run("\xEF\xBB\xBF{\"analysis\": relatorio}").err,
              prefix + "linha 1, coluna 14): valor inválido (textos vão entre aspas; true, false e null em "
                       "minúsculas) (encontrado \"r\")\n");

    // From the command line the message names the file as given; a name that is not UTF-8 is shown
    // with replacement characters.
    writeFile("quebrado.json", "{\n}x");
    const BatchResult named = commandLine({"quebrado.json"});
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.err, prefix +
                             "quebrado.json, linha 2, coluna 2): há mais texto depois do fim do objeto JSON "
                             "(encontrado \"x\")\n");
    const BatchResult latin1 = commandLine({"ru\xED"
                                            "do.json"});
    EXPECT_EQ(latin1.status, 2);
    EXPECT_TRUE(kolpex::isValidUtf8(latin1.err)) << latin1.err;
    EXPECT_NE(latin1.err.find("ru\uFFFDdo.json"), std::string::npos) << latin1.err;
}

// A path with a NUL character would open the file named by its part before the NUL; an empty path
// would name the analysis file's folder. Both are refused naming the field.
TEST(BatchRunner, PathsWithANulOrEmptyAreRefused) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"analysis": "exportar", "table": "dic.db\u0000.txt", "output": "x.csv"})",
         "error: campo \"table\": um caminho não pode conter o caractere nulo (\\u0000)\n"},
        {R"({"analysis": "exportar", "table": "dic.db", "output": "x.csv\u0000"})",
         "error: campo \"output\": um caminho não pode conter o caractere nulo (\\u0000)\n"},
        {R"({"analysis": "exportar", "table": "", "output": "x.csv"})",
         "error: campo \"table\": caminho vazio\n"},
    };
    for (const auto& c : cases) {
        const BatchResult r = run(c.json, kExamples);
        EXPECT_EQ(r.status, 2) << c.json;
        EXPECT_EQ(r.err, c.message) << c.json;
    }
    EXPECT_FALSE(fs::exists(kExamples + "/x.csv"));
}

// A report that cannot be written (standard output on a full disk) is not a success.
TEST(BatchRunner, AReportThatCannotBeWrittenIsNoSuccess) {
    struct FullDisk : std::streambuf {
        int_type overflow(int_type) override { return traits_type::eof(); }
    };
    for (const OutputFormat format : {OutputFormat::Text, OutputFormat::Json}) {
        FullDisk disk;
        std::ostream full(&disk);
        std::ostringstream err;
        EXPECT_EQ(
            runAnalysisText(R"({"analysis": "relatorio", "text": "relatório"})", ".", 1, full, err, format),
            1);
        EXPECT_EQ(err.str(), format == OutputFormat::Text
                                 ? "error: não foi possível escrever o relatório na saída padrão\n"
                                 : "error: não foi possível escrever os resultados na saída padrão\n");
    }
}

TEST(BatchRunner, MissingAnalysisFileIsStatusTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(runAnalysisFile("does/not/exist.json", std::nullopt, out, err), 2);
    EXPECT_NE(err.str().find("does/not/exist.json"), std::string::npos);
}

// Every example analysis file runs through the command table and prints its golden report, so a
// command missing from the table cannot go unnoticed.
TEST(BatchRunner, ExampleAnalysisFilesPrintTheirGoldenReports) {
    for (const char* name : {"dic", "dbc", "fatorial", "hierarquico", "parcelas_subdivididas"}) {
        std::ostringstream out, err;
        EXPECT_EQ(runAnalysisFile(kExamples + "/" + name + ".json", 1, out, err), 0) << name << err.str();
        std::ifstream golden(kSource + "/tests/golden/anava_" + name + "/esperado.txt", std::ios::binary);
        const std::string expected{std::istreambuf_iterator<char>(golden), std::istreambuf_iterator<char>()};
        EXPECT_EQ(out.str(), expected) << name;
    }
}

} // namespace
