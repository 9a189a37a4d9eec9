#include "data/AnalysisTableFile.h"

#include "core/Errors.h"
#include "core/Interaction.h"
#include "data/CsvImport.h"
#include "data/CurrentTable.h"
#include "data/ImportedDataTable.h"
#include "data/ImportedTable.h"
#include "data/TableRules.h"
#include "data/TextImport.h"
#include "data/XlsxImport.h"

#include <algorithm>
#include <filesystem>

namespace kolpex {

namespace {

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return ext;
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i > 0 ? ", " : "") + names[i];
    return out;
}

ImportedTable readWorkbook(const std::string& path, const std::optional<std::string>& sheet,
                           std::vector<std::string>& warnings) {
    const std::vector<std::string> sheets = xlsxSheetNames(path);
    if (sheets.empty())
        throw ImportError("O arquivo " + inQuotes(path) + " não tem planilhas.");
    if (!sheet && sheets.size() > 1)
        throw ImportError("A pasta de trabalho " + inQuotes(path) + " tem várias planilhas (" +
                          listed(sheets) + "): indique qual analisar.");
    const std::string chosen = sheet.value_or(sheets.front());
    if (std::find(sheets.begin(), sheets.end(), chosen) == sheets.end())
        throw ImportError("A planilha " + inQuotes(chosen) +
                          " não existe neste arquivo. Planilhas: " + listed(sheets) + ".");
    XlsxImportResult result = readXlsxSheet(path, chosen);
    warnings = std::move(result.warnings);
    return std::move(result.table);
}

} // namespace

AnalysisTableFile openAnalysisTableFile(const std::string& path, const std::optional<std::string>& sheet) {
    AnalysisTableFile out;
    const std::string ext = lowerExtension(path);
    if (ext == ".db" || ext == ".dbf") {
        out.table = DataTable::open(path);
        return out;
    }
    ImportedTable data;
    if (ext == ".csv") {
        CsvImportResult result = readImportFile(path, parseCsv);
        out.warnings = std::move(result.warnings);
        data = std::move(result.table);
    } else if (ext == ".xlsx") {
        data = readWorkbook(path, sheet, out.warnings);
    } else {
        data = readTextImport(path, out.warnings);
    }
    // What writing the table file would refuse, reading it in memory refuses too.
    checkColumnDefs(data.definitions());
    out.table = std::make_unique<ImportedDataTable>(path, std::move(data));
    return out;
}

std::unique_ptr<DataTable> openAnalysisTableOrSay(const std::string& path,
                                                  const std::optional<std::string>& sheet, Interaction& ui) {
    try {
        AnalysisTableFile opened = openAnalysisTableFile(path, sheet);
        if (!opened.warnings.empty()) {
            std::string text;
            for (std::size_t i = 0; i < opened.warnings.size(); ++i)
                text += (i ? "\r" : "") + opened.warnings[i];
            ui.warning(text);
        }
        return std::move(opened.table);
    } catch (const ImportError& e) {
        ui.error(e.what());
    } catch (const DataTableError& e) {
        ui.warning(CurrentTable::kOpenFailed);
        ui.error(e.what());
    }
    return nullptr;
}

} // namespace kolpex
