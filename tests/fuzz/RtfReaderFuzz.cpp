// libFuzzer entry for the RTF reader: any bytes must read without fault, and writing what was
// read and reading it again must give the same content.
#include "shell/RtfReader.h"
#include "shell/RtfWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kolpex::RtfContent content = kolpex::readRtf(bytes);
    // Runs without a font name come back named after the report font; name them first so that
    // the second reading can be compared exactly.
    // Runs that become alike are merged, as the reader merges them.
    for (kolpex::RtfParagraph& p : content.paragraphs) {
        if (p.markFormat.fontName.empty())
            p.markFormat.fontName = "Courier New";
        std::vector<kolpex::RtfRun> runs;
        for (kolpex::RtfRun& r : p.runs) {
            if (r.format.fontName.empty())
                r.format.fontName = "Courier New";
            if (!runs.empty() && runs.back().format == r.format)
                runs.back().text += r.text;
            else
                runs.push_back(std::move(r));
        }
        p.runs = std::move(runs);
    }
    if (kolpex::readRtf(kolpex::writeRtf(content)) != content)
        std::abort();
    return 0;
}
