#include "WidgetApplication.h"

#include "platform/Guard.h"
#include "script/lib/ifsdfrm.h"

#include <QApplication>

#include <cstdio>

namespace corvane::script {

namespace {
// Qt's own notes (a missing runtime folder, a font fallback) would mix with what scripts print;
// only its failures are shown.
void QtFailuresOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

WidgetApplicationOnDemand::WidgetApplicationOnDemand(int& argc, char** argv) {
    SetWidgetApplicationStarter([this, &argc, argv] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            throw CorvaneError("Script windows need a display");
        qInstallMessageHandler(QtFailuresOnly);
        m_app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    });
}

WidgetApplicationOnDemand::~WidgetApplicationOnDemand() {
    SetWidgetApplicationStarter(nullptr);
    // Controls a script freed inside their own events wait for this.
    if (m_app) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace corvane::script
