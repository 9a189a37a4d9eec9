#pragma once

#include "data/ImportedTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

// Text import: a file of numbers in columns becomes a table of numeric columns "Var. 1" ... "Var. c".
// Import is tolerant of stray characters: each line keeps only what can belong to a number ("."
// decimals, "e"/"E" exponents, "-" signs) and everything else, commas included, separates values.
//
// Departures from a plain reading of the rules, all to keep records whole and in their columns:
// - every line with values must hold as many as the first one; a line with more or fewer stops the
//   import, naming it, since reading it would put its values under other columns;
// - a lone "." is an empty cell, as the text export writes one, so an exported table reads back;
// - a first line of names (one that holds letters and would otherwise stop the import, as the
//   export's header line does) is not a record: the user is told it was skipped;
// - a comma between two digits ("12,5") still separates values, but the user is told where, since
//   it is more likely a decimal comma;
// - tabs separate values as blanks do; other control characters mean the file is not text, and it
//   is refused;
// - an import that stops writes no table at all.

inline constexpr const char* kTextImportWarning =
    "O Arquivo deve ser ASCII, cujas colunas são separadas  por espaços\re as casas decimais são separadas "
    "por ponto (.) da   parte inteira!\rSe o seu arquivo ASCII tem esta estrutura, tecle Ok, caso "
    "contrário\r "
    "pressione Cancel!";
inline constexpr const char* kNoFileChosen = "Nenhum Arquivo selecionado";
inline constexpr const char* kTextImportOpenFilter = "Text files *.*|";

// Where and why the import stopped: a piece that is not a number, or a line with another count of
// values than the first.
struct TextImportStop {
    std::int64_t line = 0;         // 1-based line of the file
    std::string piece;             // the piece as normalised; empty when the count of values is wrong
    std::string lineText;          // the line as the file holds it
    std::size_t values = 0;        // the line's count of values (count stops)
    std::size_t expected = 0;      // the count of the first line
    std::int64_t expectedLine = 0; // the first line with values
};

struct TextImportResult {
    ImportedTable table;                // empty when stopped
    std::optional<TextImportStop> stop; // set when the file cannot be read as a table
    std::vector<std::string> warnings;  // "Aviso: ..." texts for the user
};

// The normalised form of one line (without its line end).
std::string normaliseImportLine(std::string_view line);

// Raises ImportError when the bytes are not text.
TextImportResult parseTextImport(std::string_view fileBytes);

// The message the import shows when it stops.
std::string textImportStopMessage(const TextImportStop& stop);

// The file read by the text import, its warnings added to `warnings`. Raises ImportError naming the
// file when it cannot be read whole as a table (no values, a stop, not text).
ImportedTable readTextImport(const std::string& path, std::vector<std::string>& warnings);

} // namespace kolpex
