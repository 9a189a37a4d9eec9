#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kolpex::test {

// Writes a minimal .xlsx workbook: each sheet is (name, sheetData XML); `sharedStrings` fills
// xl/sharedStrings.xml. The parts are the ones a spreadsheet program writes, with the usual prefixes.
void writeXlsx(const std::string& path, const std::vector<std::pair<std::string, std::string>>& sheets,
               const std::vector<std::string>& sharedStrings);

} // namespace kolpex::test
