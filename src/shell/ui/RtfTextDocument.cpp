#include "shell/ui/RtfTextDocument.h"

#include "shell/RtfReader.h"
#include "shell/RtfWriter.h"
#include "shell/ui/ReportFonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

RtfCharFormat toRtf(const QTextCharFormat& format, const QFont& defaultFont) {
    const QFont font = format.font().resolve(defaultFont);
    RtfCharFormat f;
    f.fontName = familyWithoutFoundry(font.family()).toStdString();
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : defaultFont.pointSizeF();
    f.halfPoints = std::clamp(static_cast<int>(std::lround(points * 2)), 2, 3276);
    f.bold = font.weight() > QFont::Medium;
    f.italic = font.italic();
    f.underline = font.underline();
    f.strike = font.strikeOut();
    if (format.foreground().style() != Qt::NoBrush) {
        const QColor c = format.foreground().color();
        f.color = RtfColor{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                           static_cast<std::uint8_t>(c.blue())};
    }
    return f;
}

QTextCharFormat toQt(const RtfCharFormat& f) {
    QTextCharFormat format;
    if (!f.fontName.empty())
        format.setFontFamilies({QString::fromStdString(f.fontName)});
    format.setFontPointSize(f.halfPoints / 2.0);
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic);
    format.setFontUnderline(f.underline);
    format.setFontStrikeOut(f.strike);
    if (f.color)
        format.setForeground(QColor(f.color->red, f.color->green, f.color->blue));
    return format;
}

RtfAlignment toRtf(Qt::Alignment alignment) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignHCenter)
        return RtfAlignment::Center;
    if (horizontal == Qt::AlignRight)
        return RtfAlignment::Right;
    if (horizontal == Qt::AlignJustify)
        return RtfAlignment::Justify;
    return RtfAlignment::Left;
}

Qt::Alignment toQt(RtfAlignment alignment) {
    switch (alignment) {
    case RtfAlignment::Center:
        return Qt::AlignHCenter;
    case RtfAlignment::Right:
        return Qt::AlignRight;
    case RtfAlignment::Justify:
        return Qt::AlignJustify;
    case RtfAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

RtfContent rtfContentOf(const QTextDocument& document) {
    const QFont defaultFont = document.defaultFont();
    RtfContent content;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RtfParagraph p;
        p.alignment = toRtf(block.blockFormat().alignment());
        p.bullet = block.textList() != nullptr;
        // The editor lays paragraphs out in pixels of 15 twips.
        p.firstIndent = static_cast<int>(std::lround(block.blockFormat().textIndent() * 15));
        p.leftIndent = static_cast<int>(std::lround(block.blockFormat().leftMargin() * 15));
        p.rightIndent = static_cast<int>(std::lround(block.blockFormat().rightMargin() * 15));
        p.markFormat = toRtf(block.charFormat(), defaultFont);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter); // pictures and other objects are not kept
            if (text.isEmpty())
                continue;
            RtfCharFormat f = toRtf(fragment.charFormat(), defaultFont);
            if (!p.runs.empty() && p.runs.back().format == f)
                p.runs.back().text += text.toStdString();
            else
                p.runs.push_back(RtfRun{text.toStdString(), std::move(f)});
        }
        content.paragraphs.push_back(std::move(p));
    }
    return content;
}

void setRtfContent(QTextDocument& document, const RtfContent& content) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextList* list = nullptr;
    for (std::size_t i = 0; i < content.paragraphs.size(); ++i) {
        const RtfParagraph& p = content.paragraphs[i];
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(toQt(p.alignment));
        blockFormat.setTextIndent(p.firstIndent / 15.0);
        blockFormat.setLeftMargin(p.leftIndent / 15.0);
        blockFormat.setRightMargin(p.rightIndent / 15.0);
        if (i == 0) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(toQt(p.markFormat));
        } else {
            cursor.insertBlock(blockFormat, toQt(p.markFormat));
        }
        if (!p.bullet)
            list = nullptr;
        else if (list != nullptr)
            list->add(cursor.block());
        else
            list = cursor.createList(QTextListFormat::ListDisc);
        for (const RtfRun& r : p.runs)
            cursor.insertText(QString::fromStdString(r.text), toQt(r.format));
    }
    cursor.endEditBlock();
}

std::string documentToRtf(const QTextDocument& document) {
    return writeRtf(rtfContentOf(document));
}

void rtfToDocument(std::string_view rtf, QTextDocument& document) {
    setRtfContent(document, readRtf(rtf));
}

} // namespace kolpex
