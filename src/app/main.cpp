// Corvane: a serial-port console.
#include "AppTitle.h"
#include "MainFrm.h"
#include "RunEnd.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <iostream>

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
