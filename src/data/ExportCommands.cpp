#include "data/ExportCommands.h"

#include "core/Errors.h"
#include "core/Interaction.h"
#include "data/CsvExport.h"
#include "data/TableFileReplace.h"
#include "data/TextExport.h"

#include <filesystem>
#include <fstream>

namespace kolpex {

namespace fs = std::filesystem;

bool isTableFile(const DataTable& table, const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        return false;
    return fs::equivalent(table.path(), path, ec) && !ec;
}

void exportTable(const DataTable& table, ExportFormat format, const std::string& path) {
    if (isTableFile(table, path))
        throw DataTableError("O arquivo \"" + path + "\" é a própria tabela aberta; escolha outro nome.");
    const std::string fresh = freshSiblingName(path);
    try {
        {
            std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
            if (!out)
                throw DataTableError("Não foi possível criar o arquivo \"" + path + "\".");
            if (format == ExportFormat::Text)
                writeTextExport(table, out);
            else
                writeCsvExport(table, out);
            out.close();
            if (!out)
                throw DataTableError("Não foi possível gravar o arquivo \"" + path + "\".");
        }
        std::error_code ec;
        fs::rename(fresh, path, ec);
        if (ec)
            throw DataTableError("Não foi possível gravar o arquivo \"" + path + "\": " + ec.message());
    } catch (...) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        throw;
    }
}

namespace {

bool exportar(CurrentTable& current, Interaction& ui, ExportFormat format) {
    if (!current.isOpen() && !current.openWithDialog(ui))
        return false;
    const auto path = format == ExportFormat::Text ? ui.saveFileName(kTextExportFilter, "", "")
                                                   : ui.saveFileName(kCsvSaveFilter, "csv", "");
    if (!path)
        return false;
    std::error_code ec;
    if (fs::exists(*path, ec) && ui.question(kExportExists, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    try {
        exportTable(*current.table(), format, *path);
    } catch (const Error& e) {
        ui.error(e.what());
        return false;
    }
    return true;
}

} // namespace

bool exportarTexto(CurrentTable& current, Interaction& ui) {
    return exportar(current, ui, ExportFormat::Text);
}

bool exportarCsv(CurrentTable& current, Interaction& ui) {
    return exportar(current, ui, ExportFormat::Csv);
}

} // namespace kolpex
