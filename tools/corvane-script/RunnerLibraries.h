// Everything the headless runner offers scripts, registered whenever a script is prepared.
#pragma once

#include "ifspas.h"

#include <iosfwd>
#include <memory>

class QApplication;

namespace corvane::script {

// Each library adds itself here with one call, in the order scripts should see them.
void RegisterRunnerLibraries(TIfPasScript& engine, std::istream& in, std::ostream& out);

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
