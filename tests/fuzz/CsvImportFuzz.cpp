// libFuzzer entry for the CSV reader: any bytes must give a table or a clear refusal (an
// ImportError whose message the window shows).
#include "data/CsvImport.h"
#include "data/ImportedTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        kolpex::detectCsvSeparator(bytes);
        kolpex::parseCsv(bytes);
    } catch (const kolpex::ImportError&) {
    }
    return 0;
}
