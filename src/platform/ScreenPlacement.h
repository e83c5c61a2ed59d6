#pragma once

#include <QRect>

class QWidget;

namespace corvane {

// A window's outer rectangle (frame included) moved wholly into `available`, and made smaller
// where it is larger than that.
QRect fittedFrame(const QRect& frame, const QRect& available);

// Moves, and where needed shrinks, a window so that all of it lies in the available area of its
// screen (the screen without panels and docks). A window already inside is not touched.
void keepOnScreen(QWidget* window);

// From now on every window of the program is kept on screen each time it is shown, wherever a
// stored or default position would put it.
void keepWindowsOnScreen();

} // namespace corvane
