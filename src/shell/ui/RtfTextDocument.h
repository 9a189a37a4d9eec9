#pragma once

#include "shell/RtfContent.h"

#include <string>
#include <string_view>

class QTextDocument;

namespace kolpex {

// The bridge between the editor's document and rich-text content. Attributes a fragment leaves
// unset take the document's default font, so what is written is what the editor shows.
RtfContent rtfContentOf(const QTextDocument& document);
// Replaces the document's content; consecutive bulleted paragraphs form one list.
void setRtfContent(QTextDocument& document, const RtfContent& content);

std::string documentToRtf(const QTextDocument& document);
void rtfToDocument(std::string_view rtf, QTextDocument& document);

} // namespace kolpex
