#pragma once

#include "data/DataTable.h"
#include "data/DbfCodePage.h"

#include <optional>
#include <string>
#include <string_view>

namespace kolpex {

// One field of a dBASE record: its type letter, place and size in the record.
struct DbfField {
    char type = 'C';
    int offset = 0;
    int width = 0;
    int decimals = 0;

    // Texts ('C') are text; every other stored type reads as numeric.
    ColumnType columnType() const { return type == 'C' ? ColumnType::Text : ColumnType::Numeric; }
    // The program writes texts and numbers ('N', 'F'); dates, logicals and the rest are kept as stored.
    bool writable() const { return type == 'C' || type == 'N' || type == 'F'; }
};

// The layout the program gives a new column in a dBASE file.
DbfField newDbfField(const ColumnDef& column);

// The cell a field's bytes hold: blank numbers, dates and texts are null; dates read as the number
// YYYYMMDD; logicals as 1 and 0.
Cell decodeDbfField(const DbfField& field, std::string_view bytes, const DbfCodePage& codePage);

// The field's bytes for a checked cell, or nullopt when the value does not fit the field. A number
// is written with the field's decimals when that fits its width (the precision the file declares),
// otherwise in the shortest form that reads back the same value; a number neither form fits is
// refused rather than cut. Texts are encoded in the file's code page.
std::optional<std::string> encodeDbfField(const DbfField& field, const Cell& value,
                                          const DbfCodePage& codePage);

} // namespace kolpex
