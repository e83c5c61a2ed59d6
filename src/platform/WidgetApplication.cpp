#include "platform/WidgetApplication.h"

#include "platform/Guard.h"

#include <QApplication>

#include <cstdio>

namespace corvane {

namespace {

std::function<void()>& starter() {
    static std::function<void()> installed;
    return installed;
}

// Qt's own notes (a missing runtime folder, a font fallback) would mix with what scripts print;
// only its failures are shown.
void qtFailuresOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void setWidgetApplicationStarter(std::function<void()> start) {
    starter() = std::move(start);
}

void ensureWidgetApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (starter() && !QCoreApplication::instance()) starter()();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw CorvaneError("Script windows need a display");
}

WidgetApplicationOnDemand::WidgetApplicationOnDemand(int& argc, char** argv) {
    setWidgetApplicationStarter([this, &argc, argv] {
        if (!hasDisplay()) return;
        qInstallMessageHandler(qtFailuresOnly);
        m_app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    });
}

WidgetApplicationOnDemand::~WidgetApplicationOnDemand() {
    setWidgetApplicationStarter(nullptr);
    // Widgets deleted inside their own events (a script's controls) wait for this.
    if (m_app) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace corvane
