// Corvane: a serial-port console.
#include "AppTitle.h"
#include "FormStorage.h"
#include "MainFrm.h"
#include "TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    setApplicationTitle(QStringLiteral("Corvane v1.9b"));
    TMainForm mainForm;
    TerminationSignals signals_([&mainForm] { mainForm.QuitBtnClick(); });
    mainForm.show();
    const int status = QApplication::exec();
    FormStorage::saveAllAtExit();
    return status;
}
