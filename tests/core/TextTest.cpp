/*
 * Checks text helpers that count characters instead of bytes and convert between UTF-8 and
 * single-byte code pages; the accented literals need this source to be compiled as UTF-8.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

using namespace kolpex;

TEST(Text, PaddingCountsCharactersNotBytes) {
    EXPECT_EQ(padRight("Variável", 10), "Variável  ");
    EXPECT_EQ(padLeft("ção", 5), "  ção");
    EXPECT_EQ(padRight("longer than", 4), "longer than");
    EXPECT_EQ(charCount("ANÁLISE DE VARIÂNCIA"), 20u);
    EXPECT_EQ(cutChars("ÁÉÍÓÚabc", 3), "ÁÉÍ");
    EXPECT_EQ(cutChars("ab", 5), "ab");
}

TEST(Text, Cp1252RoundTripAndUnmappable) {
    const std::string s = "Média € “x” ç";
    const std::string bytes = utf8ToCp1252(s);
    EXPECT_EQ(bytes.size(), charCount(s));
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xE9);
    // "Média " fills bytes 0 to 5, so the euro sign is byte 6.
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 0x80);
    EXPECT_EQ(cp1252ToUtf8(bytes), s);
    EXPECT_EQ(utf8ToCp1252("α漢"), "??");
    // The literal is split because \xFF would otherwise take the b as another hex digit.
    EXPECT_EQ(utf8ToCp1252("a\xFF"
                           "b"),
              "a?b");
}

TEST(Text, SingleByteDecoders) {
    EXPECT_EQ(latin1ToUtf8("\xE7\xE3o"), "ção");
    EXPECT_EQ(cp850ToUtf8("\x87\xC6o"), "ção");
    EXPECT_TRUE(isValidUtf8("ção"));
    EXPECT_FALSE(isValidUtf8("\xE7\xE3o"));
}
