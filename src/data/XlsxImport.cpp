#include "data/XlsxImport.h"

#include "data/ColumnTyping.h"
#include "data/ImportNumbers.h"
#include "data/XmlStreamReader.h"
#include "data/ZipArchive.h"

#include <algorithm>
#include <map>

namespace kolpex {

namespace {

struct SheetEntry {
    std::string name;
    std::string relId;
};

// workbook.xml: the sheets in tab order with their relationship ids.
class WorkbookHandler : public XmlStreamReader::Handler {
public:
    std::vector<SheetEntry> sheets;
    void start(std::string_view name, const char** attrs) override {
        if (name != "sheet")
            return;
        const char* n = XmlStreamReader::attribute(attrs, "name");
        const char* id = XmlStreamReader::attribute(attrs, "id");
        if (n && id)
            sheets.push_back({n, id});
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
};

// A .rels part: relationship id -> (type, target).
class RelsHandler : public XmlStreamReader::Handler {
public:
    std::map<std::string, std::pair<std::string, std::string>> byId;
    void start(std::string_view name, const char** attrs) override {
        if (name != "Relationship")
            return;
        const char* id = XmlStreamReader::attribute(attrs, "Id");
        const char* type = XmlStreamReader::attribute(attrs, "Type");
        const char* target = XmlStreamReader::attribute(attrs, "Target");
        if (id && target)
            byId[id] = {type ? type : "", target};
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
};

// sharedStrings.xml: each <si> is one string, the text of its <t> elements outside phonetic runs.
class SharedStringsHandler : public XmlStreamReader::Handler {
public:
    std::vector<std::string> strings;
    void start(std::string_view name, const char**) override {
        if (name == "si") {
            strings.emplace_back();
            inSi_ = true;
        } else if (name == "rPh") {
            ++inPhonetic_;
        } else if (name == "t") {
            inT_ = true;
        }
    }
    void end(std::string_view name) override {
        if (name == "si")
            inSi_ = false;
        else if (name == "rPh")
            --inPhonetic_;
        else if (name == "t")
            inT_ = false;
    }
    void text(std::string_view data) override {
        if (inSi_ && inT_ && inPhonetic_ == 0)
            strings.back().append(data);
    }

private:
    bool inSi_ = false;
    bool inT_ = false;
    int inPhonetic_ = 0;
};

enum class CellKind : unsigned char { Number, Shared, Inline, Error };

struct SheetCell {
    std::int64_t row; // 1-based, as the sheet numbers rows
    int col;          // 0-based
    CellKind kind;
    double number;    // Number
    std::size_t text; // Shared: index into the shared strings; Inline: into the inline strings
};

// Column letters of a reference ("AB12" -> 27), -1 when there are none.
int columnOfReference(std::string_view ref) {
    int col = 0;
    std::size_t i = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        col = col * 26 + (ref[i] - 'A' + 1);
        if (col > 16384)
            return -1;
        ++i;
    }
    return i == 0 ? -1 : col - 1;
}

class SheetHandler : public XmlStreamReader::Handler {
public:
    std::vector<SheetCell> cells;
    std::vector<std::string> inlineTexts;
    std::int64_t errorCells = 0;

    void start(std::string_view name, const char** attrs) override {
        if (name == "row") {
            const char* r = XmlStreamReader::attribute(attrs, "r");
            row_ = r ? std::atoll(r) : row_ + 1;
            col_ = -1;
        } else if (name == "c") {
            const char* ref = XmlStreamReader::attribute(attrs, "r");
            const int fromRef = ref ? columnOfReference(ref) : -1;
            col_ = fromRef >= 0 ? fromRef : col_ + 1;
            const char* t = XmlStreamReader::attribute(attrs, "t");
            type_ = t ? t : "n";
            value_.clear();
            hasValue_ = false;
            inCell_ = true;
        } else if (inCell_ && name == "v") {
            collecting_ = true;
            hasValue_ = true;
        } else if (inCell_ && name == "is") {
            hasValue_ = true;
        } else if (inCell_ && name == "rPh") {
            ++inPhonetic_;
        } else if (inCell_ && name == "t" && type_ == "inlineStr") {
            collecting_ = true;
        }
    }

    void end(std::string_view name) override {
        if (name == "v" || name == "t") {
            collecting_ = false;
        } else if (name == "rPh") {
            --inPhonetic_;
        } else if (name == "c") {
            inCell_ = false;
            if (hasValue_)
                addCell();
        }
    }

    void text(std::string_view data) override {
        if (collecting_ && inPhonetic_ == 0)
            value_.append(data);
    }

    explicit SheetHandler(const std::vector<std::string>& shared) : shared_(shared) {}

private:
    void addCell() {
        SheetCell cell{row_, col_, CellKind::Number, 0, 0};
        if (type_ == "s") {
            const auto idx = parseDecimal(trimBlanks(value_));
            if (!idx || idx->value < 0 || idx->value >= static_cast<double>(shared_.size()))
                throw ImportError("A célula da linha " + std::to_string(row_) +
                                  " aponta para um texto que a planilha não contém.");
            cell.kind = CellKind::Shared;
            cell.text = static_cast<std::size_t>(idx->value);
            if (shared_[cell.text].empty())
                return;
        } else if (type_ == "e") {
            cell.kind = CellKind::Error;
            ++errorCells;
        } else if (type_ == "str" || type_ == "inlineStr" || type_ == "d") {
            if (value_.empty())
                return;
            cell.kind = CellKind::Inline;
            cell.text = inlineTexts.size();
            inlineTexts.push_back(value_);
        } else { // "n", "b"
            const std::string_view v = trimBlanks(value_);
            if (v.empty())
                return;
            const auto number = parseDecimal(v);
            if (!number) {
                cell.kind = CellKind::Inline;
                cell.text = inlineTexts.size();
                inlineTexts.push_back(value_);
            } else {
                cell.number = number->value;
            }
        }
        cells.push_back(cell);
    }

    const std::vector<std::string>& shared_;
    std::int64_t row_ = 0;
    int col_ = -1;
    std::string type_;
    std::string value_;
    bool hasValue_ = false;
    bool inCell_ = false;
    bool collecting_ = false;
    int inPhonetic_ = 0;
};

void parsePart(const ZipArchive& zip, const std::string& part, XmlStreamReader::Handler& handler) {
    XmlStreamReader reader(handler, part);
    zip.stream(part, [&](std::string_view bytes) { reader.feed(bytes); });
    reader.finish();
}

// A relationship target of a part in "xl/" as a path inside the archive.
std::string partPath(const std::string& target) {
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    if (target.rfind("../", 0) == 0)
        return target.substr(3);
    return "xl/" + target;
}

struct Workbook {
    std::vector<SheetEntry> sheets;
    RelsHandler rels;
};

Workbook readWorkbook(const ZipArchive& zip) {
    Workbook wb;
    WorkbookHandler sheets;
    parsePart(zip, "xl/workbook.xml", sheets);
    wb.sheets = std::move(sheets.sheets);
    parsePart(zip, "xl/_rels/workbook.xml.rels", wb.rels);
    return wb;
}

std::string cellText(const SheetCell& c, const std::vector<std::string>& shared,
                     const std::vector<std::string>& inl) {
    switch (c.kind) {
    case CellKind::Number:
        return roundTripText(c.number);
    case CellKind::Shared:
        return shared[c.text];
    case CellKind::Inline:
        return inl[c.text];
    case CellKind::Error:
        break;
    }
    return {};
}

// The readers without the file's name in their refusals, which the public ones add.
std::vector<std::string> sheetNames(const std::string& path) {
    const ZipArchive zip(path);
    std::vector<std::string> names;
    for (const auto& s : readWorkbook(zip).sheets)
        names.push_back(s.name);
    return names;
}

XlsxImportResult readSheet(const std::string& path, const std::string& sheet) {
    const ZipArchive zip(path);
    const Workbook wb = readWorkbook(zip);
    const auto entry = std::find_if(wb.sheets.begin(), wb.sheets.end(),
                                    [&](const SheetEntry& s) { return s.name == sheet; });
    if (entry == wb.sheets.end())
        throw ImportError("A planilha \"" + sheet + "\" não existe neste arquivo.");
    const auto rel = wb.rels.byId.find(entry->relId);
    if (rel == wb.rels.byId.end())
        throw ImportError("A planilha \"" + sheet + "\" não está no arquivo (referência " + entry->relId +
                          ").");

    SharedStringsHandler shared;
    std::string sharedPart = "xl/sharedStrings.xml";
    for (const auto& [id, typeTarget] : wb.rels.byId)
        if (typeTarget.first.size() >= 14 && typeTarget.first.ends_with("/sharedStrings"))
            sharedPart = partPath(typeTarget.second);
    if (zip.contains(sharedPart))
        parsePart(zip, sharedPart, shared);

    SheetHandler cells(shared.strings);
    parsePart(zip, partPath(rel->second.second), cells);

    XlsxImportResult result;
    auto& all = cells.cells;
    // Rows come in order in a well-formed sheet; sort anyway so a reordered one reads the same.
    std::stable_sort(all.begin(), all.end(), [](const SheetCell& a, const SheetCell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });

    // The header is the first row holding a value (an error cell does not count).
    std::size_t i = 0;
    while (i < all.size() && all[i].kind == CellKind::Error)
        ++i;
    if (i == all.size())
        throw ImportError("A planilha \"" + sheet + "\" está vazia.");
    const std::int64_t headerRow = all[i].row;
    i = 0;
    int maxCol = -1;
    for (const auto& c : all)
        maxCol = std::max(maxCol, c.col);
    const std::size_t width = static_cast<std::size_t>(maxCol + 1);

    std::vector<std::string> header(width);
    std::vector<std::uint8_t> used(width, 0);
    while (i < all.size() && all[i].row <= headerRow) {
        if (all[i].row == headerRow && all[i].kind != CellKind::Error) {
            header[static_cast<std::size_t>(all[i].col)] =
                cellText(all[i], shared.strings, cells.inlineTexts);
            used[static_cast<std::size_t>(all[i].col)] = 1;
        }
        ++i;
    }
    const std::size_t firstData = i;

    // Records: every later row that holds a value (error cells count, as nulls).
    std::vector<std::int64_t> rowOf;
    for (std::size_t k = firstData; k < all.size(); ++k) {
        used[static_cast<std::size_t>(all[k].col)] = 1;
        if (rowOf.empty() || rowOf.back() != all[k].row)
            rowOf.push_back(all[k].row);
    }
    const std::size_t nrows = rowOf.size();

    std::vector<std::size_t> kept;
    for (std::size_t c = 0; c < width; ++c)
        if (used[c])
            kept.push_back(c);
    std::vector<std::string> rawNames;
    for (const std::size_t c : kept)
        rawNames.push_back(header[c].empty() ? "Var" + std::to_string(rawNames.size() + 1) : header[c]);
    const std::vector<std::string> names = importedColumnNames(rawNames, result.warnings);

    // Lay the cells out per column; then decide each column's type.
    std::vector<std::vector<const SheetCell*>> grid(width);
    for (const std::size_t c : kept)
        grid[c].assign(nrows, nullptr);
    for (std::size_t k = firstData, r = 0; k < all.size(); ++k) {
        while (rowOf[r] != all[k].row)
            ++r;
        grid[static_cast<std::size_t>(all[k].col)][r] = &all[k];
    }

    result.table.rows = static_cast<std::int64_t>(nrows);
    result.table.columns.resize(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const auto& colCells = grid[kept[k]];
        ImportedColumn& out = result.table.columns[k];
        out.def.name = names[k];
        out.null.assign(nrows, 0);
        const SheetCell* firstText = nullptr;
        bool anyNumber = false;
        for (const SheetCell* c : colCells) {
            if (!c || c->kind == CellKind::Error)
                continue;
            if (c->kind == CellKind::Number)
                anyNumber = true;
            else if (!firstText)
                firstText = c;
        }
        if (!firstText) {
            out.def.type = ColumnType::Numeric;
            out.numbers.assign(nrows, 0.0);
            for (std::size_t r = 0; r < nrows; ++r) {
                if (colCells[r] && colCells[r]->kind == CellKind::Number)
                    out.numbers[r] = colCells[r]->number;
                else
                    out.null[r] = 1;
            }
            continue;
        }
        if (anyNumber)
            result.warnings.push_back(
                "Aviso: a coluna \"" + out.def.name + "\" foi importada como texto: na linha " +
                std::to_string(firstText->row) + ", \"" +
                cellText(*firstText, shared.strings, cells.inlineTexts) + "\" não é um número.");
        out.def.type = ColumnType::Text;
        out.texts.resize(nrows);
        for (std::size_t r = 0; r < nrows; ++r) {
            if (!colCells[r] || colCells[r]->kind == CellKind::Error)
                out.null[r] = 1;
            else
                out.texts[r] = cellText(*colCells[r], shared.strings, cells.inlineTexts);
        }
        out.def.width = importedTextWidth(out.def.name, out.texts);
    }
    if (cells.errorCells > 0)
        result.warnings.push_back("Aviso: " + std::to_string(cells.errorCells) +
                                  (cells.errorCells == 1
                                       ? " célula com erro (#N/D, #DIV/0!, ...) ficou vazia."
                                       : " células com erro (#N/D, #DIV/0!, ...) ficaram vazias."));
    return result;
}

} // namespace

std::vector<std::string> xlsxSheetNames(const std::string& path) {
    try {
        return sheetNames(path);
    } catch (const ImportError& e) {
        throw ImportError(importRefusedMessage(path, e.what()));
    }
}

XlsxImportResult readXlsxSheet(const std::string& path, const std::string& sheet) {
    try {
        return readSheet(path, sheet);
    } catch (const ImportError& e) {
        throw ImportError(importRefusedMessage(path, e.what()));
    }
}

} // namespace kolpex
