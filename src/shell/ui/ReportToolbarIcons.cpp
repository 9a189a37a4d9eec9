#include "shell/ui/ReportToolbarIcons.h"

#include <QPainter>
#include <QPixmap>

namespace kolpex {

namespace {

constexpr int kSize = 24;

void drawLines(QPainter& p, Qt::Alignment alignment) {
    const int widths[] = {18, 12, 18, 10, 16};
    for (int i = 0; i < 5; ++i) {
        const int w = widths[i];
        int x = 3;
        if (alignment == Qt::AlignHCenter)
            x = (kSize - w) / 2;
        else if (alignment == Qt::AlignRight)
            x = kSize - 3 - w;
        p.drawLine(x, 4 + i * 4, x + w, 4 + i * 4);
    }
}

void drawLetter(QPainter& p, const QString& letter, bool bold, bool italic, bool underline) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(18);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, letter);
}

} // namespace

QIcon reportToolIcon(ReportToolIcon icon) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    switch (icon) {
    case ReportToolIcon::Open:
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygon(
            {QPoint(2, 7), QPoint(9, 7), QPoint(11, 9), QPoint(21, 9), QPoint(21, 20), QPoint(2, 20)}));
        break;
    case ReportToolIcon::SaveAs:
        p.setBrush(QColor(70, 110, 190));
        p.drawRect(3, 3, 18, 18);
        p.setBrush(Qt::white);
        p.drawRect(7, 3, 10, 7);
        p.drawRect(6, 14, 12, 7);
        break;
    case ReportToolIcon::Print:
        p.setBrush(Qt::white);
        p.drawRect(6, 2, 12, 8);
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(2, 10, 20, 8);
        p.setBrush(Qt::white);
        p.drawRect(6, 15, 12, 7);
        break;
    case ReportToolIcon::Bullets:
        for (int i = 0; i < 3; ++i) {
            p.setBrush(Qt::black);
            p.drawEllipse(QPoint(5, 6 + i * 6), 1, 1);
            p.drawLine(10, 6 + i * 6, 21, 6 + i * 6);
        }
        break;
    case ReportToolIcon::AlignLeft:
        drawLines(p, Qt::AlignLeft);
        break;
    case ReportToolIcon::AlignCenter:
        drawLines(p, Qt::AlignHCenter);
        break;
    case ReportToolIcon::AlignRight:
        drawLines(p, Qt::AlignRight);
        break;
    case ReportToolIcon::Bold:
        drawLetter(p, QStringLiteral("N"), true, false, false);
        break;
    case ReportToolIcon::Italic:
        drawLetter(p, QStringLiteral("I"), false, true, false);
        break;
    case ReportToolIcon::Underline:
        drawLetter(p, QStringLiteral("S"), false, false, true);
        break;
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace kolpex
