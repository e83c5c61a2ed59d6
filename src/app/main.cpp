// Corvane: a serial-port console.
#include "app/MainFrm.h"
#include "app/ProgramEnd.h"
#include "app/TerminationSignals.h"
#include "platform/AppTitle.h"

#include <QApplication>
#include <iostream>

using namespace corvane;

// Shows the main window and runs the event loop. Closing the last window does not end that loop; a
// termination signal is passed to QuitBtnClick, and endRun is told which signal was received.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    setApplicationTitle(QStringLiteral("Corvane v1.9b"));
    TMainForm mainForm;
    TerminationSignals signals_([&mainForm] { mainForm.QuitBtnClick(); });
    mainForm.show();
    const int status = QApplication::exec();
    endRun(signals_.received(), std::cerr);
    return status;
}
