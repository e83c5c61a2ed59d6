// The main window's buttons that open the other windows, and the creation of those windows.
#include "app/MainFrm.h"

#include "graph/GraphF.h"
#include "macro/macroF.h"
#include "platform/Guard.h"
#include "remote/remoteF.h"
#include "responder/reqrespF.h"
#include "script/host/scriptF.h"
#include "ui/About.h"
#include "ui/AsciiF.h"
#include "ui/HelpF.h"

#include <QPushButton>

namespace corvane {

// Must run before any click handler below, since those use the window pointers without a check.
void TMainForm::createWindows() {
    AboutBox = new TAboutBox(this);
    AsciiForm = new TAsciiForm(this);
    HelpForm = new THelpForm(this);
    graphForm = new TgraphForm(m_graph, this);
    scriptForm = new TscriptForm(*this, this);
    // Both hooks look up m_session or call the main window only when they run, not here, so the
    // main window has to outlive their use.
    remoteForm =
        new TremoteForm(RemoteServer::Hooks{[this](const std::string& bytes) { m_session->sendText(bytes); },
                                            [this] { guarded([this] { ConnectBtnClick(); }); }},
                        this);
    reqrespForm = new TreqrespForm([this](const std::string& macro) { SendMacro(macro); }, this);
    // Macro numbers start at 1 but macroB is indexed from 0: number 1 gives index 0 and 24 gives
    // 23. A number of 0 would become -1 and then a huge index.
    macroForm = new TmacroForm(
        {[this](const std::string& macro) { SendMacro(macro); },
         [this](int number) -> QAbstractButton* { return macroB.at(static_cast<size_t>(number - 1)); }},
        this);
}

// Call this once, after the buttons exist: a second call would connect each button again, and one
// click would run its handler twice.
void TMainForm::connectWindowButtons() {
    connect(HelpBtn, &QPushButton::clicked, this, &TMainForm::HelpBtnClick);
    connect(aboutBtn, &QPushButton::clicked, this, &TMainForm::aboutBtnClick);
    connect(asciitblBtn, &QPushButton::clicked, this, &TMainForm::asciitblBtnClick);
    connect(Button3, &QPushButton::clicked, this, &TMainForm::Button3Click);
    connect(scriptBtn, &QPushButton::clicked, this, &TMainForm::scriptBtnClick);
    connect(remoteBtn, &QPushButton::clicked, this, &TMainForm::remoteBtnClick);
    connect(Button4, &QPushButton::clicked, this, &TMainForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TMainForm::Button5Click);
    // The lambda copies n, so each button keeps its own number after the loop has moved on; the
    // button at index 0 reports 1.
    for (int n = 1; n <= 24; ++n)
        connect(macroB[static_cast<size_t>(n - 1)], &QPushButton::clicked, this,
                [this, n] { macroBClick(n); });
}

void TMainForm::HelpBtnClick() {
    HelpForm->show();
}

void TMainForm::aboutBtnClick() {
    // exec() returns only when the box is closed, while the show() calls in the other handlers
    // return at once.
    AboutBox->exec();
}

void TMainForm::asciitblBtnClick() {
    AsciiForm->show();
}

void TMainForm::Button3Click() {
    graphForm->show();
}

void TMainForm::scriptBtnClick() {
    scriptForm->show();
}

void TMainForm::remoteBtnClick() {
    remoteForm->show();
}

void TMainForm::Button4Click() {
    reqrespForm->show();
}

void TMainForm::Button5Click() {
    macroForm->show();
}

void TMainForm::macroBClick(int number) {
    macroForm->pressMacroButton(number);
}

} // namespace corvane
