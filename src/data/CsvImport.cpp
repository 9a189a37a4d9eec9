#include "data/CsvImport.h"

#include "core/Text.h"
#include "data/ColumnTyping.h"
#include "data/ImportNumbers.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <optional>
#include <thread>

namespace kolpex {

namespace {

// Walks the records of a CSV text. Fields are views into the text, or into an arena when a quoted
// field had to be unescaped.
class CsvRecords {
public:
    CsvRecords(std::string_view text, char separator) : text_(text), sep_(separator) {}

    // The next record's fields and the line it starts on; false at the end of the text.
    bool next(std::vector<std::string_view>& fields, std::int64_t& line) {
        fields.clear();
        if (pos_ >= text_.size())
            return false;
        line = line_;
        for (;;) {
            fields.push_back(field());
            if (pos_ >= text_.size())
                return true;
            const char c = text_[pos_];
            if (c == sep_ && sep_ != 0) {
                ++pos_;
                if (pos_ >= text_.size()) { // a separator closing the text still opens an empty field
                    fields.emplace_back();
                    return true;
                }
                continue;
            }
            endLine();
            return true;
        }
    }

private:
    bool atLineEnd(std::size_t i) const { return text_[i] == '\r' || text_[i] == '\n'; }

    void endLine() {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
    }

    std::string_view field() {
        const std::size_t n = text_.size();
        std::size_t i = pos_;
        while (i < n && (text_[i] == ' ' || (text_[i] == '\t' && sep_ != '\t')))
            ++i;
        if (i < n && text_[i] == '"')
            return quotedField(i);
        const std::size_t b = pos_;
        while (pos_ < n && text_[pos_] != sep_ && !atLineEnd(pos_))
            ++pos_;
        return trimBlanks(text_.substr(b, pos_ - b));
    }

    // A quoted field from the opening quote at `open`: doubled quotes stand for one, separators and
    // line breaks are part of the text. Text between the closing quote and the separator is kept.
    std::string_view quotedField(std::size_t open) {
        const std::size_t n = text_.size();
        const std::int64_t startLine = line_;
        std::size_t i = open + 1;
        std::string* unescaped = nullptr;
        std::size_t runStart = i;
        for (;;) {
            if (i >= n)
                throw ImportError("Aspas abertas na linha " + std::to_string(startLine) +
                                  " não se fecham até o fim do arquivo.");
            const char c = text_[i];
            if (c == '"') {
                if (i + 1 < n && text_[i + 1] == '"') {
                    if (!unescaped)
                        unescaped = &arena_.emplace_back();
                    unescaped->append(text_.substr(runStart, i + 1 - runStart));
                    i += 2;
                    runStart = i;
                    continue;
                }
                break;
            }
            if (c == '\n' || (c == '\r' && !(i + 1 < n && text_[i + 1] == '\n')))
                ++line_;
            ++i;
        }
        std::string_view value = text_.substr(runStart, i - runStart);
        if (unescaped) {
            unescaped->append(value);
            value = *unescaped;
        }
        pos_ = i + 1;
        const std::size_t tailStart = pos_;
        while (pos_ < n && text_[pos_] != sep_ && !atLineEnd(pos_))
            ++pos_;
        const std::string_view tail = trimBlanks(text_.substr(tailStart, pos_ - tailStart));
        if (!tail.empty()) {
            std::string& joined = arena_.emplace_back(value);
            joined.append(tail);
            value = joined;
        }
        return value;
    }

    std::string_view text_;
    char sep_;
    std::size_t pos_ = 0;
    std::int64_t line_ = 1;
    std::deque<std::string> arena_;
};

// Plain ASCII, which is valid UTF-8, checked eight bytes at a time: most data files are, and the
// check of every code point would cost as much as the rest of the reading.
bool isAscii(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & 0x8080808080808080ULL) != 0)
            return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

bool allEmpty(const std::vector<std::string_view>& fields, std::size_t from = 0) {
    for (std::size_t i = from; i < fields.size(); ++i)
        if (!fields[i].empty())
            return false;
    return true;
}

} // namespace

char detectCsvSeparator(std::string_view text) {
    // The separator whose field count stays that of the first row over the most of the first rows;
    // a tie goes to tab, then semicolon, since "0,5" style numbers put commas in semicolon files.
    constexpr int kSample = 50;
    char best = 0;
    int bestScore = -1;
    std::optional<ImportError> unclosed;
    for (const char sep : {'\t', ';', ','}) {
        CsvRecords records(text, sep);
        std::vector<std::string_view> fields;
        std::int64_t line = 0;
        std::size_t headerCount = 0;
        int score = 0;
        int seen = 0;
        try {
            while (seen < kSample && records.next(fields, line)) {
                if (allEmpty(fields))
                    continue;
                if (seen++ == 0) {
                    headerCount = fields.size();
                    continue;
                }
                if (fields.size() == headerCount)
                    ++score;
            }
        } catch (const ImportError& e) {
            if (!unclosed)
                unclosed = e;
            continue; // an unclosed quote under this separator: let another one win
        }
        if (headerCount < 2)
            continue;
        if (score > bestScore) {
            best = sep;
            bestScore = score;
        }
    }
    // No separator splits the rows, and under one of them a quote never closes: the file is a table
    // with a stray quote, not a single column of whole lines.
    if (best == 0 && unclosed)
        throw *unclosed;
    return best;
}

CsvImportResult parseCsv(std::string_view fileBytes) {
    std::string_view text = fileBytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    requireTextBytes(text);
    std::string converted;
    if (!isAscii(text) && !isValidUtf8(text)) {
        converted = cp1252ToUtf8(text);
        text = converted;
    }

    CsvImportResult result;
    result.separator = detectCsvSeparator(text);
    CsvRecords records(text, result.separator);
    std::vector<std::string_view> fields;
    std::int64_t line = 0;

    std::vector<std::string> header;
    while (records.next(fields, line)) {
        if (allEmpty(fields))
            continue;
        header.assign(fields.begin(), fields.end());
        break;
    }
    if (header.empty())
        throw ImportError("O arquivo não tem uma linha com os nomes das colunas.");
    const std::size_t nc = header.size();

    // Room for every row at once: growing the columns row by row would copy them many times over.
    std::size_t lineEnds = 1;
    for (const char* p = text.data();
         (p = static_cast<const char*>(
              std::memchr(p, '\n', static_cast<std::size_t>(text.data() + text.size() - p)))) != nullptr;
         ++p)
        ++lineEnds;
    std::vector<ColumnTexts> columns(nc);
    for (ColumnTexts& column : columns)
        column.cells.reserve(lineEnds);
    std::vector<std::int64_t> rowLines;
    rowLines.reserve(lineEnds);
    while (records.next(fields, line)) {
        if (allEmpty(fields))
            continue;
        if (fields.size() > nc && !allEmpty(fields, nc))
            throw ImportError("A linha " + std::to_string(line) + " tem " + std::to_string(fields.size()) +
                              " campos, mas a linha de nomes tem " + std::to_string(nc) + ".");
        for (std::size_t c = 0; c < nc; ++c)
            columns[c].cells.push_back(c < fields.size() ? fields[c] : std::string_view());
        rowLines.push_back(line);
    }

    // A trailing separator on every line makes a last column with neither name nor value: drop it.
    std::vector<std::size_t> kept;
    for (std::size_t c = 0; c < nc; ++c) {
        bool hasValue = false;
        for (const auto cell : columns[c].cells)
            if (!cell.empty()) {
                hasValue = true;
                break;
            }
        if (!header[c].empty() || hasValue)
            kept.push_back(c);
    }
    std::vector<std::string> rawNames;
    for (const std::size_t c : kept)
        rawNames.push_back(header[c]);
    const std::vector<std::string> names = importedColumnNames(rawNames, result.warnings);

    const bool allowComma = result.separator != ',';
    result.table.rows = static_cast<std::int64_t>(rowLines.size());
    result.table.columns.resize(kept.size());
    std::vector<std::vector<std::string>> columnWarnings(kept.size());
    const auto type = [&](std::size_t k) {
        ColumnTexts& col = columns[kept[k]];
        col.name = names[k];
        typeColumn(col, rowLines, allowComma, result.table.columns[k], columnWarnings[k]);
    };
    // Columns are typed independently: a large file shares them with a second thread.
    constexpr std::size_t kCellsWorthAThread = 200000;
    if (kept.size() > 1 && kept.size() * rowLines.size() >= kCellsWorthAThread) {
        std::exception_ptr failed;
        std::thread helper([&] {
            try {
                for (std::size_t k = 1; k < kept.size(); k += 2)
                    type(k);
            } catch (...) {
                failed = std::current_exception();
            }
        });
        try {
            for (std::size_t k = 0; k < kept.size(); k += 2)
                type(k);
        } catch (...) {
            helper.join();
            throw;
        }
        helper.join();
        if (failed)
            std::rethrow_exception(failed);
    } else {
        for (std::size_t k = 0; k < kept.size(); ++k)
            type(k);
    }
    for (auto& w : columnWarnings)
        result.warnings.insert(result.warnings.end(), w.begin(), w.end());
    return result;
}

} // namespace kolpex
