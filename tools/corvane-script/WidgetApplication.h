// The toolkit application of the headless runner, made only when a script needs it.
#pragma once

#include <memory>

class QApplication;

namespace corvane::script {

// The QApplication that script windows need, made only when a script builds its first window,
// so that scripts without windows run without a display. It lasts as long as this object;
// without a display (no QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY) a window ends the run
// with an error.
class WidgetApplicationOnDemand {
public:
    WidgetApplicationOnDemand(int& argc, char** argv);
    ~WidgetApplicationOnDemand();
    WidgetApplicationOnDemand(const WidgetApplicationOnDemand&) = delete;
    WidgetApplicationOnDemand& operator=(const WidgetApplicationOnDemand&) = delete;

private:
    std::unique_ptr<QApplication> m_app;
};

} // namespace corvane::script
