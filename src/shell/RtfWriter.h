#pragma once

#include "shell/RtfContent.h"

#include <string>

namespace kolpex {

// Writes the content as RTF that readRtf gives back exactly and that word processors open:
// code page 1252, characters outside it as \uN with a "?" fallback, each run in its own group with
// all its attributes spelled out, bullets in the classic \pn form.
std::string writeRtf(const RtfContent& content);

} // namespace kolpex
