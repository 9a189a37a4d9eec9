#pragma once

class QWidget;

namespace kolpex {

// Places a window the program opens on its own (a report, a chart) a step down and right of the
// one placed before, so that each new window shows up where the user sees it and none hides the
// others wholly. The first window starts near the top left of the screen; a window that would leave
// the screen starts the walk again from there. A window without a size of its own gets two thirds
// of the screen. Call once, before the window is first shown.
void placeCascaded(QWidget* window);

} // namespace kolpex
