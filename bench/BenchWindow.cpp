/*
 * Builds the main window on private settings, drives its controls by object name and turns
 * recorded dialogs into benchmark errors.
 */
#include "BenchWindow.h"

#include <QAbstractButton>
#include <QPushButton>
#include <stdexcept>

namespace corvane {

BenchWindow::BenchWindow() {
    for (int n = 1; n <= 64; ++n)
        settings.mapPort(n, settings.folder() + QStringLiteral("/no-device-%1").arg(n));
}

// m_form is declared last, so the window is destroyed before the settings and services.
BenchWindow::~BenchWindow() = default;

TMainForm& BenchWindow::open() {
    m_form = std::make_unique<TMainForm>();
    m_form->show();
    return *m_form;
}

void BenchWindow::check(const char* name, bool on) {
    auto* box = m_form->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!box) throw std::logic_error(std::string("no control ") + name);
    box->setChecked(on);
}

bool BenchWindow::openConnected(const QString& devicePath, benchmark::State& state) {
    settings.mapPort(2, devicePath);
    open();
    m_form->findChild<QPushButton*>(QStringLiteral("ConnectBtn"))->click();
    // click() runs directly connected slots before it returns, so the port state can be tested at
    // once.
    if (m_form->CommPortDriver->IsOpen()) return true;
    state.SkipWithError("the main window did not connect");
    return false;
}

void BenchWindow::reportFailures(benchmark::State& state) const {
    QStringList failures;
    // Only these two prefixes count as failures; every other recorded call is ignored.
    for (const QString& call : services.calls)
        if (call.startsWith(QStringLiteral("message: ")) || call.startsWith(QStringLiteral("warning: ")))
            failures << call;
    if (!failures.isEmpty()) state.SkipWithError(failures.join(QStringLiteral("; ")).toStdString().c_str());
}

} // namespace corvane
