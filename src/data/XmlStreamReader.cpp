#include "data/XmlStreamReader.h"

#include "data/ImportedTable.h"

#include <expat.h>

#include <cstring>
#include <limits>

namespace kolpex {

namespace {
constexpr char kNamespaceSeparator = '|';

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** attrs) {
    static_cast<XmlStreamReader::Handler*>(user)->start(XmlStreamReader::localName(name), attrs);
}
void XMLCALL onEnd(void* user, const XML_Char* name) {
    static_cast<XmlStreamReader::Handler*>(user)->end(XmlStreamReader::localName(name));
}
void XMLCALL onText(void* user, const XML_Char* s, int len) {
    static_cast<XmlStreamReader::Handler*>(user)->text(std::string_view(s, static_cast<std::size_t>(len)));
}
} // namespace

XmlStreamReader::XmlStreamReader(Handler& handler, std::string partName)
    : handler_(handler), part_(std::move(partName)),
      parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)) {
    if (!parser_)
        throw ImportError("Memória insuficiente para ler \"" + part_ + "\".");
    XML_SetUserData(parser_, &handler_);
    XML_SetElementHandler(parser_, onStart, onEnd);
    XML_SetCharacterDataHandler(parser_, onText);
}

XmlStreamReader::~XmlStreamReader() {
    XML_ParserFree(parser_);
}

void XmlStreamReader::check(int status) {
    if (status == XML_STATUS_OK)
        return;
    throw ImportError("A parte \"" + part_ + "\" da planilha está corrompida (linha " +
                      std::to_string(XML_GetCurrentLineNumber(parser_)) +
                      "): " + XML_ErrorString(XML_GetErrorCode(parser_)));
}

void XmlStreamReader::feed(std::string_view bytes) {
    constexpr std::size_t kMax = static_cast<std::size_t>(std::numeric_limits<int>::max() / 2);
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), kMax);
        check(XML_Parse(parser_, bytes.data(), static_cast<int>(n), 0));
        bytes.remove_prefix(n);
    }
}

void XmlStreamReader::finish() {
    check(XML_Parse(parser_, "", 0, 1));
}

std::string_view XmlStreamReader::localName(const char* qualified) {
    const char* bar = std::strrchr(qualified, kNamespaceSeparator);
    return bar ? std::string_view(bar + 1) : std::string_view(qualified);
}

const char* XmlStreamReader::attribute(const char** attrs, std::string_view local) {
    for (int i = 0; attrs[i]; i += 2)
        if (localName(attrs[i]) == local)
            return attrs[i + 1];
    return nullptr;
}

} // namespace kolpex
