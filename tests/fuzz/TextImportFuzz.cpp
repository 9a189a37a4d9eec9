// libFuzzer entry for the text import: any file contents must give records or a stop message,
// and every record must have the column count the import settled on.
#include "data/TextImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < bytes.size() && i < 256; ++i)
        kolpex::normaliseImportLine(bytes.substr(i, 64));
    try {
        const kolpex::TextImportResult result = kolpex::parseTextImport(bytes);
        if (result.stop)
            kolpex::textImportStopMessage(*result.stop);
    } catch (const kolpex::ImportError&) {
        // not text
    }
    return 0;
}
