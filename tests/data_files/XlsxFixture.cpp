#include "XlsxFixture.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace kolpex::test {

namespace {

void add(zip_t* z, const std::string& name, const std::string& text) {
    // libzip keeps the buffer until zip_close; give it its own copy.
    char* copy = static_cast<char*>(std::malloc(text.size()));
    std::copy(text.begin(), text.end(), copy);
    zip_source_t* src = zip_source_buffer(z, copy, text.size(), 1);
    if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
        throw std::runtime_error("zip: " + name);
}

std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
    return out;
}

} // namespace

void writeXlsx(const std::string& path, const std::vector<std::pair<std::string, std::string>>& sheets,
               const std::vector<std::string>& sharedStrings) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        throw std::runtime_error("zip_open");
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string types =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";
    add(z, "[Content_Types].xml", types);
    add(z, "_rels/.rels",
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type=")" +
            rel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    std::string wb = R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns=")" + main + R"(" xmlns:r=")" +
                     rel + R"("><sheets>)";
    std::string rels =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        wb +=
            "<sheet name=\"" + escaped(sheets[i].first) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" +
                n + ".xml\"/>";
        add(z, "xl/worksheets/sheet" + n + ".xml",
            R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns=")" + main + R"("><sheetData>)" +
                sheets[i].second + "</sheetData></worksheet>");
    }
    wb += "</sheets></workbook>";
    rels += "<Relationship Id=\"rIdS\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    rels += "</Relationships>";
    add(z, "xl/workbook.xml", wb);
    add(z, "xl/_rels/workbook.xml.rels", rels);
    std::string sst = R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns=")" + main + R"(">)";
    for (const auto& s : sharedStrings)
        sst += "<si><t>" + escaped(s) + "</t></si>";
    sst += "</sst>";
    add(z, "xl/sharedStrings.xml", sst);
    if (zip_close(z) < 0)
        throw std::runtime_error("zip_close");
}

} // namespace kolpex::test
