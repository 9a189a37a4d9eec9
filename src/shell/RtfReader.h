#pragma once

#include "shell/RtfContent.h"

#include <string_view>

namespace kolpex {

// Reads rich text as our writer and common word processors write it: text, fonts, sizes, bold,
// italic, underline, strike-through, colour, alignment and bullets. Everything else (pictures,
// styles, headers, fields' instructions, unknown destinations) is skipped. Malformed input never
// throws, crashes or hangs: the readable part is kept. Byte escapes are decoded in the document's
// code page: 1252 unless it names 850 (\pca, \pc, \ansicpg850/437) or 28591.
RtfContent readRtf(std::string_view rtf);

// Whether the bytes begin as an RTF file does ("{\rtf", after blanks).
bool looksLikeRtf(std::string_view bytes);

} // namespace kolpex
