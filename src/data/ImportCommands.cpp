#include "data/ImportCommands.h"

#include "core/Interaction.h"
#include "data/CsvImport.h"
#include "data/ImportNumbers.h"
#include "data/TextImport.h"
#include "data/XlsxImport.h"

#include <charconv>

namespace kolpex {

namespace {

std::string joined(const std::vector<std::string>& texts, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += texts[i];
    }
    return out;
}

std::optional<std::string> askSourceFile(Interaction& ui, const char* filter, const char* defaultExt) {
    auto path = ui.openFileName(filter, defaultExt);
    if (!path)
        ui.information(kNoFileChosen);
    return path;
}

// Asks where to save the new table, writes it and makes it current.
bool saveAsCurrent(CurrentTable& current, Interaction& ui, const ImportedTable& data, ImportRun* run,
                   ImportRun read) {
    const auto target = ui.saveFileName(kNewTableFilter, "DB", "");
    if (!target)
        return false;
    // The save dialog asked before replacing a file that is there now, and only that one.
    const ExistingFile existing = fileExists(*target) ? ExistingFile::Replace : ExistingFile::Keep;
    try {
        current.adopt(writeTableFile(*target, data, existing));
    } catch (const Error& e) {
        ui.error(e.what());
        return false;
    }
    if (run != nullptr) {
        read.target = *target;
        *run = std::move(read);
    }
    return true;
}

} // namespace

bool importarTexto(CurrentTable& current, Interaction& ui, ImportRun* run) {
    if (ui.question(kTextImportWarning, Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return false;
    current.close();
    const auto source = askSourceFile(ui, kTextImportOpenFilter, "");
    if (!source)
        return false;
    ImportedTable table;
    std::vector<std::string> warnings;
    try {
        table = readTextImport(*source, warnings);
    } catch (const Error& e) {
        ui.error(e.what());
        return false;
    }
    if (!warnings.empty())
        ui.warning(joined(warnings, "\r"));
    return saveAsCurrent(current, ui, table, run, {*source, std::nullopt, {}});
}

bool importarCsv(CurrentTable& current, Interaction& ui, ImportRun* run) {
    current.close();
    const auto source = askSourceFile(ui, kCsvOpenFilter, "csv");
    if (!source)
        return false;
    CsvImportResult result;
    try {
        result = readImportFile(*source, parseCsv);
    } catch (const Error& e) {
        ui.error(e.what());
        return false;
    }
    if (!result.warnings.empty())
        ui.warning(joined(result.warnings, "\r"));
    return saveAsCurrent(current, ui, result.table, run, {*source, std::nullopt, {}});
}

std::optional<std::string> askSheet(Interaction& ui, const std::vector<std::string>& sheets) {
    const std::string prompt = "Esta pasta de trabalho tem " + std::to_string(sheets.size()) +
                               " planilhas:\r" + joined(sheets, ", ") +
                               "\rDigite o nome da planilha a importar:";
    for (;;) {
        const auto answer = ui.inputText("Planilha", prompt, sheets.front());
        if (!answer)
            return std::nullopt;
        for (const auto& s : sheets)
            if (s == *answer)
                return s;
        const std::string_view typed = trimBlanks(*answer);
        for (const auto& s : sheets)
            if (s == typed)
                return s;
        std::size_t position = 0;
        const auto res = std::from_chars(typed.data(), typed.data() + typed.size(), position);
        if (res.ec == std::errc() && res.ptr == typed.data() + typed.size() && position >= 1 &&
            position <= sheets.size())
            return sheets[position - 1];
        ui.warning("A planilha \"" + *answer + "\" não existe neste arquivo.");
    }
}

bool importarXlsx(CurrentTable& current, Interaction& ui, ImportRun* run) {
    current.close();
    const auto source = askSourceFile(ui, kXlsxOpenFilter, "xlsx");
    if (!source)
        return false;
    XlsxImportResult result;
    std::optional<std::string> sheet;
    try {
        const std::vector<std::string> sheets = xlsxSheetNames(*source);
        if (sheets.empty())
            throw ImportError("O arquivo \"" + *source + "\" não tem planilhas.");
        sheet = sheets.front();
        if (sheets.size() > 1)
            sheet = askSheet(ui, sheets);
        if (!sheet)
            return false;
        result = readXlsxSheet(*source, *sheet);
    } catch (const Error& e) {
        ui.error(e.what());
        return false;
    }
    if (!result.warnings.empty())
        ui.warning(joined(result.warnings, "\r"));
    return saveAsCurrent(current, ui, result.table, run, {*source, sheet, {}});
}

} // namespace kolpex
