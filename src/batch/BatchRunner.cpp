#include "batch/BatchRunner.h"

#include "batch/AnalysisFileParse.h"
#include "batch/Commands.h"
#include "core/Errors.h"
#include "core/Random.h"
#include "data/TableFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kolpex::batch {

namespace {

Answer parseAnswer(const std::string& key, const nlohmann::json& value) {
    const std::string s = value.is_string() ? value.get<std::string>() : std::string();
    if (s == "yes")
        return Answer::Yes;
    if (s == "no")
        return Answer::No;
    if (s == "cancel")
        return Answer::Cancel;
    if (s == "ok")
        return Answer::Ok;
    throw FieldError("campo \"answers\": resposta inválida para \"" + key + "\" (use yes, no, cancel ou ok)");
}

// The JSON library's account of a value a command could not read, in Portuguese.
std::string jsonErrorText(const nlohmann::json::exception& e) {
    const std::string what = e.what();
    const auto kind = [&what](std::size_t from) {
        static const std::pair<const char*, const char*> kNames[] = {
            {"null", "nulo"},        {"string", "um texto"},
            {"number", "um número"}, {"boolean", "true ou false"},
            {"object", "um objeto"}, {"array", "uma lista"},
            {"binary", "binário"}};
        for (const auto& [english, portuguese] : kNames)
            if (what.compare(from, std::string(english).size(), english) == 0)
                return std::string(portuguese);
        return std::string("de outro tipo");
    };
    if (const auto must = what.find("type must be "); must != std::string::npos) {
        const auto is = what.find(", but is ", must);
        if (is != std::string::npos)
            return "um valor deveria ser " + kind(must + 13) + " e é " + kind(is + 9);
    }
    return "um valor não é do tipo esperado";
}

// An analysis file is a short text: a device or a pipe that never ends ("/dev/zero") must not fill
// the memory before the parser can refuse it.
constexpr std::size_t kMaxAnalysisFileBytes = std::size_t{64} << 20;

struct ReadResult {
    std::string text;
    int error = 0;
    bool tooLarge = false;
};

ReadResult readAnalysisBytes(int fd) {
    ReadResult r;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.error = errno;
            return r;
        }
        if (n == 0)
            return r;
        if (r.text.size() + static_cast<std::size_t>(n) > kMaxAnalysisFileBytes) {
            r.tooLarge = true;
            return r;
        }
        r.text.append(buffer, static_cast<std::size_t>(n));
    }
}

void flushLog(const ScriptedInteraction& ui, std::ostream& err) {
    for (const auto& line : ui.log())
        err << line << '\n';
}

} // namespace

int runAnalysisText(const std::string& jsonText, const std::filesystem::path& baseDir,
                    std::optional<unsigned long long> seed, std::ostream& out, std::ostream& err,
                    OutputFormat format, const std::string& source) {
    nlohmann::json file;
    try {
        file = parseAnalysisFile(jsonText);
    } catch (const AnalysisFileSyntaxError& e) {
        err << "error: arquivo de análise inválido (" << (source.empty() ? "" : shownText(source) + ", ")
            << "linha " << e.line() << ", coluna " << e.column() << "): " << e.reason() << '\n';
        return 2;
    } catch (const FieldError& e) {
        err << "error: " << e.what() << '\n';
        return 2;
    }

    ScriptedInteraction ui;
    ReportDocument report;
    ReportDocument startup;
    nlohmann::json results = nlohmann::json::object();
    BatchContext ctx{file, ui, report, startup, baseDir};
    if (format == OutputFormat::Json)
        ctx.results = &results;

    if (seed)
        processRandom().seed(*seed);
    else
        processRandom().seedFromClock();

    int status = 0;
    try {
        if (!file.is_object())
            throw FieldError("o arquivo de análise deve ser um objeto JSON");
        if (file.contains("answers")) {
            const auto& answers = file.at("answers");
            if (!answers.is_object())
                throw FieldError("campo \"answers\" deve ser um objeto");
            for (const auto& [text, value] : answers.items())
                ui.setAnswer(text, parseAnswer(text, value));
        }
        const std::string name = stringField(file, "analysis");
        const CommandEntry* entry = nullptr;
        for (const auto& c : commands())
            if (name == c.name)
                entry = &c;
        if (!entry)
            throw FieldError("campo \"analysis\": análise desconhecida \"" + name + "\"");
        if (format == OutputFormat::Json && !writesJsonResults(name))
            throw FieldError("--format json: a análise \"" + name +
                             "\" ainda não tem saída JSON; use --format text");
        status = entry->run(ctx) == BatchOutcome::Ran ? 0 : 1;
    } catch (const FieldError& e) {
        flushLog(ui, err);
        err << "error: " << e.what() << '\n';
        return 2;
    } catch (const nlohmann::json::exception& e) {
        // A command read a field of the wrong kind without naming it; still the file's fault.
        flushLog(ui, err);
        err << "error: campo inválido no arquivo de análise: " << jsonErrorText(e) << '\n';
        return 2;
    } catch (const InputRefused&) {
        status = 1;
    } catch (const Error& e) {
        ui.error(e.what());
        status = 1;
    } catch (const std::filesystem::filesystem_error& e) {
        ui.error(fileErrorMessage("acessar", e.path1().string(), e.code().value()));
        status = 1;
    } catch (const std::ios_base::failure&) {
        ui.error("Erro de leitura ou gravação de arquivo.");
        status = 1;
    } catch (const std::bad_alloc&) {
        ui.error("Memória insuficiente para esta análise.");
        status = 1;
    } catch (const std::exception& e) {
        // Whatever else a library raised ends the command with its message, never the process.
        ui.error(std::string("Erro inesperado: ") + e.what());
        status = 1;
    }
    if (format == OutputFormat::Json)
        writeJson(out, nlohmann::json{{"analysis", file.at("analysis")},
                                      {"status", status == 0 ? "ran" : "refused"},
                                      {"results", results}});
    else
        out << report.text();
    out.flush();
    flushLog(ui, err);
    // A report that did not reach its file (a full disk, a closed pipe) is no success.
    if (!out) {
        err << "error: não foi possível escrever "
            << (format == OutputFormat::Json ? "os resultados" : "o relatório") << " na saída padrão\n";
        return status == 0 ? 1 : status;
    }
    return status;
}

int runAnalysisFile(const std::string& path, std::optional<unsigned long long> seed, std::ostream& out,
                    std::ostream& err, OutputFormat format) {
    std::error_code ec;
    std::filesystem::path baseDir = std::filesystem::current_path(ec);
    const bool standardInput = path == "-";
    const std::string shown = standardInput ? "entrada padrão" : shownText(path);
    int fd = STDIN_FILENO;
    if (!standardInput) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            err << "error: não foi possível ler o arquivo de análise \"" << shown
                << "\": " << fileErrorReason(errno) << '\n';
            return 2;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            err << "error: \"" << shown << "\" é uma pasta, não um arquivo de análise\n";
            return 2;
        }
        baseDir = std::filesystem::absolute(path, ec).parent_path();
    }
    const ReadResult read = readAnalysisBytes(fd);
    if (!standardInput)
        ::close(fd);
    if (read.error != 0) {
        err << "error: não foi possível ler o arquivo de análise \"" << shown
            << "\": " << fileErrorReason(read.error) << '\n';
        return 2;
    }
    if (read.tooLarge) {
        err << "error: o arquivo de análise \"" << shown << "\" tem mais de "
            << kMaxAnalysisFileBytes / (1 << 20) << " MB; um arquivo de análise é um texto curto\n";
        return 2;
    }
    return runAnalysisText(read.text, baseDir, seed, out, err, format, shown);
}

} // namespace kolpex::batch
