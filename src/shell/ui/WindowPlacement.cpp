#include "shell/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kolpex {

namespace {
constexpr int kStep = 32;
int placed = 0; // windows placed since the walk last started again
} // namespace

void placeCascaded(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!window->testAttribute(Qt::WA_Resized))
        window->resize(area.width() * 2 / 3, area.height() * 2 / 3);
    const QSize size = window->size().boundedTo(area.size());
    window->resize(size);
    QPoint at = area.topLeft() + QPoint(kStep, kStep) * (placed + 1);
    if (at.x() + size.width() > area.right() || at.y() + size.height() > area.bottom()) {
        placed = 0;
        at = area.topLeft() + QPoint(kStep, kStep);
    }
    ++placed;
    window->move(at);
}

} // namespace kolpex
