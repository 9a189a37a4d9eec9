#include "batch/CommandLine.h"

#include "batch/BatchContext.h"
#include "batch/BatchRunner.h"
#include "batch/Commands.h"
#include "core/Parallelism.h"

#include <cstring>
#include <optional>
#include <ostream>

namespace kolpex::batch {

namespace {

void printUsage(std::ostream& s) {
    s << "uso: kolpex-batch [--seed N] [--threads N] [--format text|json] ARQUIVO.json\n"
         "     kolpex-batch --help | --version\n"
         "\n"
         "Executa a análise descrita no arquivo de análise (JSON) com o mesmo código do programa:\n"
         "o relatório vai para a saída padrão e cada mensagem para a saída de erros. \"-\" lê o\n"
         "arquivo de análise da entrada padrão.\n"
         "\n"
         "  --seed N    fixa o gerador de números aleatórios (N inteiro de 0 a 18446744073709551615)\n"
         "  --threads N usa N linhas de execução (1 a 1024; sem a opção, todos os núcleos);\n"
         "              o relatório é o mesmo com qualquer número\n"
         "  --format F  text (o padrão) imprime o relatório; json imprime os resultados em JSON\n"
         "              (esquema em docs/kolpex-batch-output.schema.json)\n"
         "  --help      mostra este texto\n"
         "  --version   mostra a versão\n"
         "\n"
         "Saída: 0 a análise foi feita; 1 a entrada foi recusada; 2 o arquivo de análise não pôde\n"
         "ser lido ou um campo é inválido.\n"
         "\n"
         "Análises (campo \"analysis\"):\n";
    for (const auto& c : commands()) {
        const std::size_t width = std::strlen(c.name);
        s << "  " << c.name << std::string(width < 16 ? 16 - width : 1, ' ') << c.summary << '\n';
    }
}

int usageError(std::ostream& err, const std::string& message) {
    if (!message.empty())
        err << "error: " << message << '\n';
    printUsage(err);
    return 2;
}

} // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const auto& arg : args) {
        if (arg == "--help") {
            printUsage(out);
            return 0;
        }
        if (arg == "--version") {
            out << "kolpex-batch " << KOLPEX_VERSION << '\n';
            return 0;
        }
    }
    std::optional<unsigned long long> seed;
    std::optional<std::string> file;
    OutputFormat format = OutputFormat::Text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--seed") {
            if (i + 1 >= args.size())
                return usageError(err, "--seed: falta o número");
            seed = wholeNumber(args[++i]);
            if (!seed) {
                err << "error: --seed: \"" << args[i]
                    << "\" não é um número inteiro de 0 a 18446744073709551615\n";
                return 2;
            }
        } else if (arg == "--threads") {
            // A bad count is refused rather than replaced, so a script never runs with less than it asked.
            const std::string value = i + 1 < args.size() ? args[++i] : std::string();
            const std::optional<std::uint64_t> count = wholeNumber(value);
            if (!count || *count < 1 || *count > 1024) {
                err << "error: opção --threads: informe um número inteiro de 1 a 1024 (\"" << value
                    << "\")\n";
                return 2;
            }
            setWorkerThreads(static_cast<unsigned>(*count));
        } else if (arg == "--format") {
            const std::string value = i + 1 < args.size() ? args[++i] : std::string();
            if (value == "text") {
                format = OutputFormat::Text;
            } else if (value == "json") {
                format = OutputFormat::Json;
            } else {
                err << "error: opção --format: use text ou json (\"" << value << "\")\n";
                return 2;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError(err, "opção desconhecida \"" + arg + "\"");
        } else if (file) {
            return usageError(err, "um único arquivo de análise por execução");
        } else {
            file = arg;
        }
    }
    if (!file)
        return usageError(err, "");
    return runAnalysisFile(*file, seed, out, err, format);
}

} // namespace kolpex::batch
