#include "data/XmlStreamReader.h"

#include "data/ImportedTable.h"

#include <expat.h>

#include <algorithm>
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
// Expat's reason in the user's words.
std::string xmlReason(XML_Error code) {
    switch (code) {
    case XML_ERROR_NO_MEMORY:
        return "memória insuficiente";
    case XML_ERROR_SYNTAX:
    case XML_ERROR_INVALID_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
    case XML_ERROR_BAD_CHAR_REF:
        return "um caractere ou marcação inválida";
    case XML_ERROR_NO_ELEMENTS:
        return "o conteúdo está vazio";
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return "o conteúdo termina no meio de uma marcação";
    case XML_ERROR_TAG_MISMATCH:
        return "uma marcação fecha outra que não foi aberta";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return "um atributo repetido";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return "há conteúdo depois do fim do documento";
    case XML_ERROR_UNDEFINED_ENTITY:
    case XML_ERROR_RECURSIVE_ENTITY_REF:
        return "uma entidade desconhecida";
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING:
        return "uma codificação de caracteres desconhecida";
    default:
        return "XML inválido (erro " + std::to_string(static_cast<int>(code)) + ")";
    }
}

} // namespace

XmlStreamReader::XmlStreamReader(Handler& handler, std::string partName)
    : handler_(handler), part_(std::move(partName)),
      parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)) {
    if (!parser_)
        throw ImportError("memória insuficiente para ler a parte \"" + part_ + "\".");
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
    throw ImportError("a parte \"" + part_ + "\" da planilha está danificada (linha " +
                      std::to_string(XML_GetCurrentLineNumber(parser_)) +
                      "): " + xmlReason(XML_GetErrorCode(parser_)) + ".");
}

void XmlStreamReader::parse(std::string_view bytes) {
    constexpr std::size_t kMax = static_cast<std::size_t>(std::numeric_limits<int>::max() / 2);
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), kMax);
        check(XML_Parse(parser_, bytes.data(), static_cast<int>(n), 0));
        bytes.remove_prefix(n);
    }
}

bool XmlStreamReader::skipPast(std::string_view bytes, std::size_t& i, std::string_view mark) {
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == mark[markMatched_]) {
            if (++markMatched_ == mark.size()) {
                ++i;
                markMatched_ = 0;
                return true;
            }
        } else if (!(markMatched_ >= 2 && c == mark[0] && mark[1] == mark[0])) {
            // "--->" and "]]]>" still end their sections: a run of the repeated first character
            // keeps the two already seen.
            markMatched_ = c == mark[0] ? 1 : 0;
        }
    }
    return false;
}

void XmlStreamReader::filter(std::string_view bytes) {
    static constexpr std::string_view kComment = "<!--", kCData = "<![CDATA[", kInstruction = "<?";
    std::size_t i = 0;
    std::size_t passFrom = 0; // start of the bytes not yet handed to expat
    const std::size_t n = bytes.size();
    while (i < n) {
        switch (section_) {
        case Section::Markup: {
            const void* lt = std::memchr(bytes.data() + i, '<', n - i);
            if (lt == nullptr) {
                i = n;
                break;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(lt) - bytes.data());
            const std::string_view rest = bytes.substr(i);
            const auto opens = [&](std::string_view mark) { return rest.substr(0, mark.size()) == mark; };
            const auto mayOpen = [&](std::string_view mark) {
                return rest.size() < mark.size() && mark.substr(0, rest.size()) == rest;
            };
            if (opens(kComment)) {
                parse(bytes.substr(passFrom, i - passFrom));
                section_ = Section::Comment;
                i += kComment.size();
            } else if (opens(kCData)) {
                section_ = Section::CData;
                i += kCData.size();
            } else if (opens(kInstruction)) {
                section_ = Section::Instruction;
                i += kInstruction.size();
            } else if (mayOpen(kComment) || mayOpen(kCData)) {
                // The next piece tells what this "<" opens.
                parse(bytes.substr(passFrom, i - passFrom));
                undecided_.assign(rest);
                return;
            } else {
                ++i;
            }
            break;
        }
        case Section::Comment:
            if (skipPast(bytes, i, "-->")) {
                section_ = Section::Markup;
                passFrom = i;
            }
            break;
        case Section::CData:
            if (skipPast(bytes, i, "]]>"))
                section_ = Section::Markup;
            break;
        case Section::Instruction:
            if (skipPast(bytes, i, "?>"))
                section_ = Section::Markup;
            break;
        }
    }
    if (section_ != Section::Comment)
        parse(bytes.substr(passFrom));
}

void XmlStreamReader::feed(std::string_view bytes) {
    if (undecided_.empty()) {
        filter(bytes);
        return;
    }
    std::string joined = std::move(undecided_);
    undecided_.clear();
    joined.append(bytes);
    filter(joined);
}

void XmlStreamReader::finish() {
    if (section_ == Section::Comment)
        throw ImportError("a parte \"" + part_ +
                          "\" da planilha está danificada: um comentário não se fecha.");
    if (!undecided_.empty()) {
        parse(undecided_);
        undecided_.clear();
    }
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
