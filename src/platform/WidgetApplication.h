#pragma once

#include <functional>
#include <memory>

class QApplication;

namespace corvane {

// Widgets need a QApplication. A program that has none until something needs widgets (the
// headless script runner, when a script builds a window or draws the graph) installs a
// starter that makes one.
void setWidgetApplicationStarter(std::function<void()> starter);

// Whether widgets can be shown: a platform is named (QT_QPA_PLATFORM) or an X or Wayland
// display is there.
bool hasDisplay();

// Makes sure a QApplication exists, through the starter when there is none; throws
// CorvaneError "Script windows need a display" when none can be had.
void ensureWidgetApplication();

// The starter of a program without windows: the QApplication is made only when it is first
// needed, so that work without widgets runs without a display. It lasts as long as this
// object; without a display (no QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY) none is made.
class WidgetApplicationOnDemand {
public:
    WidgetApplicationOnDemand(int& argc, char** argv);
    ~WidgetApplicationOnDemand();
    WidgetApplicationOnDemand(const WidgetApplicationOnDemand&) = delete;
    WidgetApplicationOnDemand& operator=(const WidgetApplicationOnDemand&) = delete;

private:
    std::unique_ptr<QApplication> m_app;
};

} // namespace corvane
