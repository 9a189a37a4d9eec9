#include "data/batch/DataBatch.h"

#include "data/AnalysisFileNames.h"
#include "data/CsvImport.h"
#include "data/ExportCommands.h"
#include "data/TextExport.h"
#include "data/TextImport.h"
#include "data/XlsxImport.h"
#include "data/batch/DataJson.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kolpex::batch {

namespace fs = std::filesystem;

namespace {

std::string lowerExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i ? ", " : "") + texts[i];
    return out;
}

void showWarnings(BatchContext& ctx, const std::vector<std::string>& warnings) {
    if (warnings.empty())
        return;
    std::string text;
    for (std::size_t i = 0; i < warnings.size(); ++i)
        text += (i ? "\r" : "") + warnings[i];
    ctx.ui.warning(text);
}

// The columns of a table open on disk, in its order.
std::vector<ColumnDef> columnsOf(const DataTable& table) {
    std::vector<ColumnDef> out;
    for (int c = 0; c < table.columnCount(); ++c)
        out.push_back(table.column(c));
    return out;
}

void tableWritten(BatchContext& ctx, const std::string& format, const ImportedTable& table,
                  const std::vector<std::string>& warnings) {
    if (ctx.results != nullptr)
        *ctx.results = tableWrittenJson(stringField(ctx.file, "output"), format, table.definitions(),
                                        table.rows, warnings);
}

} // namespace

BatchOutcome runImportarBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"input", "format", "sheet", "output"});
    const fs::path input = ctx.pathField(ctx.file, "input");
    const fs::path output = ctx.pathField(ctx.file, "output");
    std::string format = optionalString(ctx.file, "format").value_or("");
    if (format.empty()) {
        const std::string ext = lowerExtension(input);
        format = importFormatName(ext == ".csv"    ? ImportFormat::Csv
                                  : ext == ".xlsx" ? ImportFormat::Xlsx
                                                   : ImportFormat::Text);
    }
    const std::optional<ImportFormat> kind = importFormatNamed(format);
    if (!kind)
        throw FieldError("campo \"format\": formato desconhecido \"" + format + "\" (use " +
                         std::string(kImportFormatNames[0]) + ", " + std::string(kImportFormatNames[1]) +
                         " ou " + std::string(kImportFormatNames[2]) + ")");
    const auto sheet = optionalString(ctx.file, "sheet");
    if (sheet && *kind != ImportFormat::Xlsx)
        throw FieldError("campo \"sheet\": só se aplica a uma pasta de trabalho (formato " +
                         std::string(kImportFormatNames[2]) + "), e esta importação é do formato " + format);

    if (fileExists(output.string())) {
        ctx.ui.error("O arquivo \"" + output.string() + "\" já existe; a importação não substitui arquivos.");
        return BatchOutcome::Refused;
    }

    if (*kind == ImportFormat::Text) {
        std::vector<std::string> warnings;
        const ImportedTable table = readTextImport(input.string(), warnings);
        showWarnings(ctx, warnings);
        writeTableFile(output.string(), table);
        tableWritten(ctx, format, table, warnings);
        return BatchOutcome::Ran;
    }
    if (*kind == ImportFormat::Csv) {
        const CsvImportResult result = readImportFile(input.string(), parseCsv);
        showWarnings(ctx, result.warnings);
        writeTableFile(output.string(), result.table);
        tableWritten(ctx, format, result.table, result.warnings);
        return BatchOutcome::Ran;
    }
    const std::vector<std::string> sheets = xlsxSheetNames(input.string());
    if (sheets.empty()) {
        ctx.ui.error("O arquivo \"" + input.string() + "\" não tem planilhas.");
        return BatchOutcome::Refused;
    }
    if (!sheet && sheets.size() > 1)
        throw FieldError("campo \"sheet\" ausente: a pasta de trabalho tem várias planilhas (" +
                         joined(sheets) + ")");
    const std::string chosen = sheet.value_or(sheets.front());
    if (std::find(sheets.begin(), sheets.end(), chosen) == sheets.end()) {
        ctx.ui.error("A planilha \"" + chosen + "\" não existe neste arquivo. Planilhas: " + joined(sheets) +
                     ".");
        return BatchOutcome::Refused;
    }
    const XlsxImportResult result = readXlsxSheet(input.string(), chosen);
    showWarnings(ctx, result.warnings);
    writeTableFile(output.string(), result.table);
    tableWritten(ctx, format, result.table, result.warnings);
    return BatchOutcome::Ran;
}

BatchOutcome runExportarBatch(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"table", "format", "output"});
    const fs::path tablePath = ctx.pathField(ctx.file, "table");
    const fs::path output = ctx.pathField(ctx.file, "output");
    std::string format = optionalString(ctx.file, "format").value_or("");
    if (format.empty())
        format = exportFormatName(lowerExtension(output) == ".csv" ? ExportFormat::Csv : ExportFormat::Text);
    const std::optional<ExportFormat> kind = exportFormatNamed(format);
    if (!kind)
        throw FieldError("campo \"format\": formato desconhecido \"" + format + "\" (use " +
                         std::string(exportFormatName(ExportFormat::Text)) + " ou " +
                         std::string(exportFormatName(ExportFormat::Csv)) + ")");

    const std::unique_ptr<DataTable> table = DataTable::open(tablePath.string());
    refuseLinkOutput(output.string());
    const bool exists = fileExists(output.string());
    if (exists && ctx.ui.question(kExportExists, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return BatchOutcome::Refused;
    exportTable(*table, *kind, output.string(), exists ? ExistingFile::Replace : ExistingFile::Keep);
    if (ctx.results != nullptr)
        *ctx.results = tableWrittenJson(stringField(ctx.file, "output"), format, columnsOf(*table),
                                        table->rowCount(), {});
    return BatchOutcome::Ran;
}

} // namespace kolpex::batch
