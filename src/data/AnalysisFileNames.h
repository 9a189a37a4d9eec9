#pragma once
// The names an analysis file gives the formats of an import and of an export: read by the batch
// runner, written by "Salvar análise…", so that a saved import or export always reads back.

#include "data/ExportCommands.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kolpex {

enum class ImportFormat { Text, Csv, Xlsx };

// By ImportFormat; an export's formats are the first two, by ExportFormat.
inline constexpr std::array<std::string_view, 3> kImportFormatNames = {"texto", "csv", "xlsx"};

inline constexpr std::string_view importFormatName(ImportFormat format) {
    return kImportFormatNames[static_cast<std::size_t>(format)];
}

inline constexpr std::string_view exportFormatName(ExportFormat format) {
    return kImportFormatNames[static_cast<std::size_t>(format == ExportFormat::Text ? ImportFormat::Text
                                                                                    : ImportFormat::Csv)];
}

inline std::optional<ImportFormat> importFormatNamed(std::string_view name) {
    for (std::size_t i = 0; i < kImportFormatNames.size(); ++i)
        if (kImportFormatNames[i] == name)
            return static_cast<ImportFormat>(i);
    return std::nullopt;
}

inline std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
    if (name == importFormatName(ImportFormat::Text))
        return ExportFormat::Text;
    if (name == importFormatName(ImportFormat::Csv))
        return ExportFormat::Csv;
    return std::nullopt;
}

} // namespace kolpex
