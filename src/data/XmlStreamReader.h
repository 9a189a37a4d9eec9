#pragma once

#include <string>
#include <string_view>

typedef struct XML_ParserStruct* XML_Parser;

namespace kolpex {

// A streaming XML reader over expat. Element and attribute names reach the handler without their
// namespace (local names), since workbook parts may bind any prefix. Raises ImportError naming
// `partName` when the XML is malformed.
//
// Comments are dropped before expat sees them: expat scans an unfinished token again from its start
// each time more bytes arrive, so a comment spread over many pieces fed cost time growing with the
// square of its length. Nothing a sheet needs is in a comment.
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
    enum class Section : unsigned char { Markup, Comment, CData, Instruction };

    void check(int status);
    void parse(std::string_view bytes);
    // Hands expat the bytes outside comments.
    void filter(std::string_view bytes);
    // Moves i past the end mark of the section; false when the bytes end first.
    bool skipPast(std::string_view bytes, std::size_t& i, std::string_view mark);

    Handler& handler_;
    std::string part_;
    XML_Parser parser_;
    Section section_ = Section::Markup;
    std::size_t markMatched_ = 0; // characters of the section's end mark seen so far
    std::string undecided_;       // a "<" at the end of a piece, with what followed it
};

} // namespace kolpex
