#include "shell/RtfReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace kolpex;

namespace {

// Paragraph texts joined by "\n", the simplest view of what a reader kept.
std::string plainText(const RtfContent& c) {
    std::string out;
    for (std::size_t i = 0; i < c.paragraphs.size(); ++i) {
        if (i > 0)
            out += '\n';
        for (const RtfRun& r : c.paragraphs[i].runs)
            out += r.text;
    }
    return out;
}

RtfCharFormat format(std::string font, int halfPoints) {
    RtfCharFormat f;
    f.fontName = std::move(font);
    f.halfPoints = halfPoints;
    return f;
}

// In the style of the word processor that comes with the desktop: classic \pn bullets that
// carry over to the next paragraph until \pard, \cf0 back to automatic colour.
const char* const kSimpleEditorSample =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Some Editor 1.0;}\\viewkind4\\uc1 \r\n"
    "\\pard\\qc\\b\\f0\\fs28 T\\'edtulo\\b0\\par\r\n"
    "\\pard\\cf1\\fs20 vermelho\\cf0  e \\i it\\'e1lico\\i0\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 item "
    "um\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}item dois\\par\r\n"
    "\\pard\\ul sublinhado\\ulnone\\par\r\n"
    "}\r\n";

// In the style of a full office suite: a style sheet, list tables with \ls and \listtext,
// Unicode with byte fallbacks, fields, hidden text, pictures, a header and document information.
const char* const kOfficeSample =
    "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\deflang1046"
    "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
    "{\\f3\\fbidi \\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}Symbol;}"
    "{\\f37\\fswiss\\fcharset0\\fprq2 Calibri;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\f37\\fs22 \\snext0 Normal;}{\\*\\cs10 \\additive "
    "Default;}}\r\n"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}"
    "{\\levelnumbers;}\\f3\\fi-360\\li720}\\listid1}}\r\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\r\n"
    "{\\info{\\title Relat\\'f3rio}{\\author Ana}}\r\n"
    "{\\header \\pard\\plain Cabe\\'e7alho\\par}\r\n"
    "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\widctlpar\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\f37\\fs22 "
    "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\b\\f37 An\\'e1lise}"
    "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\f37  de vari\\u226\\'e2ncia }"
    "{\\field{\\*\\fldinst {HYPERLINK \"http://x\"}}{\\fldrslt {\\ul\\cf2 link}}}{\\v oculto}\\par\r\n"
    "{\\listtext\\pard\\plain\\f3\\fs22 \\u-3913\\'b7\\tab}\\pard\\plain \\ls1\\ilvl0\\f37\\fs22 "
    "{\\i primeiro}\\par\r\n"
    "\\pard\\plain \\f37\\fs22 {\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8 "
    "0100}} fim\\'85\\par\r\n"
    "}";

// In the style of a desktop text editor of another platform: a font table without inner
// groups, "\" before a line end as paragraph end, \uc0 and a last paragraph without \par.
const char* const kOtherPlatformSample =
    "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n"
    "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 "
    "Helvetica;\\f1\\fmodern\\fcharset0 Courier;}\n"
    "{\\colortbl;\\red255\\green255\\blue255;\\red0\\green128\\blue0;}\n"
    "{\\*\\expandedcolortbl;;\\cssrgb\\c0\\c50196\\c0;}\n"
    "\\paperw11900\\paperh16840\\margl1440\\margr1440\\viewkind0\n"
    "\\pard\\tx566\\tx1133\\pardirnatural\\partightenfactor0\n"
    "\n"
    "\\f0\\fs24 \\cf0 Ol\\'e1, mundo \\'97 \\uc0\\u8364 10\\\n"
    "\\pard\\pardirnatural\\qr\\partightenfactor0\n"
    "\\cf2 \\strike \\strikec0 direita}";

} // namespace

TEST(RtfReader, SimpleEditorSample) {
    const RtfContent c = readRtf(kSimpleEditorSample);
    ASSERT_EQ(c.paragraphs.size(), 5u);

    RtfCharFormat title = format("Arial", 28);
    title.bold = true;
    EXPECT_EQ(c.paragraphs[0].runs, (std::vector<RtfRun>{{"Título", title}}));
    EXPECT_EQ(c.paragraphs[0].alignment, RtfAlignment::Center);
    EXPECT_FALSE(c.paragraphs[0].markFormat.bold);

    RtfCharFormat red = format("Arial", 20);
    red.color = RtfColor{255, 0, 0};
    RtfCharFormat italic = format("Arial", 20);
    italic.italic = true;
    EXPECT_EQ(c.paragraphs[1].runs,
              (std::vector<RtfRun>{{"vermelho", red}, {" e ", format("Arial", 20)}, {"itálico", italic}}));
    EXPECT_EQ(c.paragraphs[1].alignment, RtfAlignment::Left);

    EXPECT_EQ(plainText(c), "Título\nvermelho e itálico\nitem um\nitem dois\nsublinhado");
    EXPECT_FALSE(c.paragraphs[1].bullet);
    EXPECT_TRUE(c.paragraphs[2].bullet);
    EXPECT_TRUE(c.paragraphs[3].bullet); // carried over: no \pard in between
    EXPECT_FALSE(c.paragraphs[4].bullet);
    EXPECT_TRUE(c.paragraphs[4].runs.at(0).format.underline);
}

TEST(RtfReader, OfficeSuiteSample) {
    const RtfContent c = readRtf(kOfficeSample);
    EXPECT_EQ(plainText(c), "Análise de variância link\nprimeiro\n fim…");
    ASSERT_EQ(c.paragraphs.size(), 3u);

    const auto& runs = c.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    RtfCharFormat bold = format("Calibri", 22);
    bold.bold = true;
    EXPECT_EQ(runs[0], (RtfRun{"Análise", bold}));
    EXPECT_EQ(runs[1], (RtfRun{" de variância ", format("Calibri", 22)}));
    RtfCharFormat link = format("Calibri", 22);
    link.underline = true;
    link.color = RtfColor{0, 0, 255};
    EXPECT_EQ(runs[2], (RtfRun{"link", link}));

    EXPECT_TRUE(c.paragraphs[1].bullet);
    EXPECT_TRUE(c.paragraphs[1].runs.at(0).format.italic);
    EXPECT_FALSE(c.paragraphs[2].bullet);
}

TEST(RtfReader, OtherPlatformSample) {
    const RtfContent c = readRtf(kOtherPlatformSample);
    ASSERT_EQ(c.paragraphs.size(), 2u);
    EXPECT_EQ(plainText(c), "Olá, mundo — €10\ndireita");
    EXPECT_EQ(c.paragraphs[0].runs.at(0).format, format("Helvetica", 24));
    EXPECT_EQ(c.paragraphs[1].alignment, RtfAlignment::Right);
    RtfCharFormat green = format("Helvetica", 24);
    green.color = RtfColor{0, 128, 0};
    green.strike = true;
    EXPECT_EQ(c.paragraphs[1].runs.at(0).format, green);
}

TEST(RtfReader, CharactersAndEscapes) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1 a\\tab b\\line c}", "a\tb\u2028c"},
        {"{\\rtf1\\uc2 x\\u233\\'e9\\'e9y}", "xéy"},            // two fallback bytes skipped
        {"{\\rtf1 \\u233{\\b x}}", "éx"},                       // a brace ends the fallback
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},         // surrogate pair
        {"{\\rtf1 \\u-10179?z}", "\uFFFDz"},                    // lone high surrogate
        {"{\\rtf1 \\{\\}\\\\ \\~\\_\\-}", "{}\\ \u00A0\u2011"}, // control symbols
        {"{\\rtf1\\pca \\'87}", "ç"},                           // code page 850
        {"{\\rtf1\\ansi \\'80\\'e3}", "€ã"},                    // code page 1252
        {"{\\rtf1\\ansicpg28591 \\'80\\'e3}", "\u0080ã"},       // Latin-1
        {"{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}", "—–•‘’“”"},
        {"{\\rtf1 \\bin3 {}}x}", "x"}, // binary data may hold braces
        {"{\\rtf1 {\\*\\unknown hidden}{\\unknownword shown}}", "shown"},
        {"{\\rtf1 a\\par\\par b}", "a\n\nb"},
        {"{\\rtf1 a\\par b\\par}", "a\nb"},
        {"{\\rtf1 a\\cell b\\cell\\row c}", "a\tb\t\nc"},
        {"{\\rtf1 raw\tt\\'01ab}", "raw\ttab"}, // control bytes other than tab are dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainText(readRtf(c.rtf)), c.text) << c.rtf;
}

TEST(RtfReader, MalformedInputKeepsWhatIsReadable) {
    struct Case {
        std::string rtf;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"{", ""},
        {"}}}{\\rtf1 ok", "ok"},              // stray braces before, none after
        {"{\\rtf1 abc}}}}} trailing", "abc"}, // the document ends with its group
        {"{\\rtf1 a\\", "a"},                 // backslash at the end
        {"{\\rtf1 \\fs99999999999999999999 big}", "big"},
        {"{\\rtf1 \\u99999999999 x}", "\uFFFD"}, // out of range, its fallback skipped
        {"{\\rtf1 \\uc99999 \\u65 abcdef}", "A"},
        {"{\\rtf1 \\bin999999999 abc}", ""},
        {"{\\rtf1 \\bin-5 abc}", "abc"},
        {"{\\rtf1 \\" + std::string(100000, 'a') + " z}", "z"},
        {"{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}", "x"},
        {"{\\rtf1 " + std::string(100000, '{') + "x", "x"},
        {"{\\rtf1 {\\fonttbl{\\f0 Unterminated", ""},
        {"{\\rtf1 {\\colortbl\\red999\\green-4\\blue;\\cf}\\cf99999 \\f-7 t}", "t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainText(readRtf(c.rtf)), c.text) << c.rtf.substr(0, 60);

    const RtfContent huge = readRtf("{\\rtf1 \\fs99999999999999999999 big}");
    EXPECT_EQ(huge.paragraphs.at(0).runs.at(0).format.halfPoints, 3276);
}

// Every prefix of a real-looking file, and random damage to it, must read without fault (the
// sanitizer build checks memory), and what comes out cannot outgrow the input: each input byte
// yields at most one character of at most four bytes.
TEST(RtfReader, TruncatedAndDamagedFilesNeverFail) {
    const std::string samples[] = {kSimpleEditorSample, kOfficeSample, kOtherPlatformSample};
    auto outputBytes = [](const RtfContent& c) {
        std::size_t n = 0;
        for (const RtfParagraph& p : c.paragraphs)
            for (const RtfRun& r : p.runs)
                n += r.text.size();
        return n;
    };
    for (const std::string& s : samples)
        for (std::size_t n = 0; n <= s.size(); ++n)
            EXPECT_LE(outputBytes(readRtf(std::string_view(s).substr(0, n))), 4 * n);

    std::mt19937 random(20240611);
    const std::string alphabet = "{}\\'*;0123456789-abcdefu \r\n\x80\xff";
    for (int round = 0; round < 3000; ++round) {
        std::string s = samples[static_cast<std::size_t>(round) % 3];
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const std::size_t at = random() % s.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0:
                s[at] = c;
                break;
            case 1:
                s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), c);
                break;
            default:
                s.erase(at, 1 + random() % 16);
                break;
            }
        }
        EXPECT_LE(outputBytes(readRtf(s)), 4 * s.size());
    }
}

TEST(RtfReader, RecognisesRtfFiles) {
    EXPECT_TRUE(looksLikeRtf("{\\rtf1 x}"));
    EXPECT_TRUE(looksLikeRtf("\r\n {\\rtf1"));
    EXPECT_FALSE(looksLikeRtf("Plain text"));
    EXPECT_FALSE(looksLikeRtf(""));
}
