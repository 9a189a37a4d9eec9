#pragma once

#include <string>
#include <string_view>

typedef struct XML_ParserStruct* XML_Parser;

namespace kolpex {

// A streaming XML reader over expat. Element and attribute names reach the handler without their
// namespace (local names), since workbook parts may bind any prefix. Raises ImportError naming
// `partName` when the XML is malformed.
class XmlStreamReader {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        // `attrs` is expat's null-terminated list of name, value pairs (names still qualified; use
        // localName()).
        virtual void start(std::string_view name, const char** attrs) = 0;
        virtual void end(std::string_view name) = 0;
        virtual void text(std::string_view data) = 0;
    };

    XmlStreamReader(Handler& handler, std::string partName);
    ~XmlStreamReader();
    XmlStreamReader(const XmlStreamReader&) = delete;
    XmlStreamReader& operator=(const XmlStreamReader&) = delete;

    void feed(std::string_view bytes);
    void finish();

    // "uri|local" -> "local".
    static std::string_view localName(const char* qualified);
    // The value of the attribute with this local name, or nullptr.
    static const char* attribute(const char** attrs, std::string_view local);

private:
    void check(int status);

    Handler& handler_;
    std::string part_;
    XML_Parser parser_;
};

} // namespace kolpex
