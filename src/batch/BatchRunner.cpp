#include "batch/BatchRunner.h"

#include "batch/AnalysisFileParse.h"
#include "batch/Commands.h"
#include "core/Errors.h"
#include "core/Random.h"
#include "data/TableFiles.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <sstream>
#include <system_error>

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

void flushLog(const ScriptedInteraction& ui, std::ostream& err) {
    for (const auto& line : ui.log())
        err << line << '\n';
}

} // namespace

int runAnalysisText(const std::string& jsonText, const std::filesystem::path& baseDir,
                    std::optional<unsigned long long> seed, std::ostream& out, std::ostream& err,
                    OutputFormat format) {
    nlohmann::json file;
    try {
        file = parseAnalysisFile(jsonText);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers beyond any double both make the file unreadable.
        err << "error: arquivo de análise inválido: " << e.what() << '\n';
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
        err << "error: campo inválido no arquivo de análise: " << e.what() << '\n';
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
    return status;
}

int runAnalysisFile(const std::string& path, std::optional<unsigned long long> seed, std::ostream& out,
                    std::ostream& err, OutputFormat format) {
    std::string text;
    std::error_code ec;
    std::filesystem::path baseDir = std::filesystem::current_path(ec);
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (std::cin.bad()) {
            err << "error: não foi possível ler o arquivo de análise da entrada padrão\n";
            return 2;
        }
    } else {
        // A folder opens as a stream on some systems and reads as empty; name the fault instead.
        if (std::filesystem::is_directory(path, ec)) {
            err << "error: \"" << path << "\" é uma pasta, não um arquivo de análise\n";
            return 2;
        }
        std::ifstream in(path, std::ios::binary);
        if (in)
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            err << "error: não foi possível ler o arquivo de análise \"" << path << "\"\n";
            return 2;
        }
        baseDir = std::filesystem::absolute(path, ec).parent_path();
    }
    return runAnalysisText(text, baseDir, seed, out, err, format);
}

} // namespace kolpex::batch
