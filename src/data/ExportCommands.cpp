#include "data/ExportCommands.h"

#include "core/Errors.h"
#include "core/Interaction.h"
#include "data/CsvExport.h"
#include "data/FileOutput.h"
#include "data/TextExport.h"

#include <filesystem>
#include <sys/stat.h>

namespace kolpex {

bool isTableFile(const DataTable& table, const std::string& path) {
    struct stat target {};
    struct stat own {};
    return ::stat(path.c_str(), &target) == 0 && ::stat(table.path().c_str(), &own) == 0 &&
           target.st_dev == own.st_dev && target.st_ino == own.st_ino;
}

void exportTable(const DataTable& table, ExportFormat format, const std::string& path,
                 ExistingFile existing) {
    refuseLinkOutput(path);
    if (isTableFile(table, path))
        throw DataTableError("O arquivo \"" + path + "\" é a própria tabela aberta; escolha outro nome.");
    const std::string fresh = createScratchBeside(path, std::filesystem::path(path).extension().string());
    try {
        FileOutput out(fresh, path);
        if (format == ExportFormat::Text)
            writeTextExport(table, out.stream());
        else
            writeCsvExport(table, out.stream());
        out.close();
        if (existing == ExistingFile::Keep)
            giveNewFilePermissions(fresh);
        publishFile(fresh, path, existing);
    } catch (...) {
        discardFile(fresh);
        throw;
    }
}

namespace {

bool exportar(CurrentTable& current, Interaction& ui, ExportFormat format, ExportRun* run) {
    if (!current.isOpen() && !current.openWithDialog(ui))
        return false;
    const auto path = format == ExportFormat::Text ? ui.saveFileName(kTextExportFilter, "", "")
                                                   : ui.saveFileName(kCsvSaveFilter, "csv", "");
    if (!path)
        return false;
    try {
        refuseLinkOutput(*path);
    } catch (const Error& e) {
        ui.error(e.what());
        return false;
    }
    const bool exists = fileExists(*path);
    if (exists && ui.question(kExportExists, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    try {
        exportTable(*current.table(), format, *path, exists ? ExistingFile::Replace : ExistingFile::Keep);
    } catch (const Error& e) {
        ui.error(e.what());
        return false;
    }
    if (run != nullptr)
        *run = {current.table()->path(), *path, exists};
    return true;
}

} // namespace

bool exportarTexto(CurrentTable& current, Interaction& ui, ExportRun* run) {
    return exportar(current, ui, ExportFormat::Text, run);
}

bool exportarCsv(CurrentTable& current, Interaction& ui, ExportRun* run) {
    return exportar(current, ui, ExportFormat::Csv, run);
}

} // namespace kolpex
