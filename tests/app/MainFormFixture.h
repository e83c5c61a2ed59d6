#pragma once

#include "PtyPair.h"
#include "RecordingServices.h"
#include "ScriptedSerialBackend.h"
#include "TempSettings.h"
#include "app/MainFrm.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace corvane {

// A main window over a private settings file in which every COM number points nowhere except
// those a test maps to pseudo-terminals.
class MainFormFixture : public ::testing::Test {
protected:
    MainFormFixture() {
        for (int n = 1; n <= 64; ++n)
            settings.mapPort(n, settings.folder() + QStringLiteral("/no-device-%1").arg(n));
    }

    TMainForm& start() {
        form = std::make_unique<TMainForm>();
        form->show();
        return *form;
    }

    // A main window on a scripted backend, for the modem lines and DTR/RTS; COM1 is chosen.
    TMainForm& startScripted() {
        auto backend = std::make_unique<ScriptedSerialBackend>();
        scripted = backend.get();
        form = std::make_unique<TMainForm>(std::move(backend));
        form->show();
        portList()->setEditText("COM1");
        return *form;
    }

    // Bytes as the driver hands them to the receive event.
    void receive(const std::string& bytes) {
        form->CommPortDriverReceiveData(form->CommPortDriver, reinterpret_cast<const uint8_t*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    }

    // Closes the window (writing its settings) and starts a new one on the same file.
    TMainForm& restart() {
        form->close();
        form.reset();
        return start();
    }

    template <typename W> W* control(const char* name) {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QComboBox* portList() { return control<QComboBox>("ComSelectCB"); }
    QPushButton* connectButton() { return control<QPushButton>("ConnectBtn"); }

    TempSettings settings;
    RecordingServices services;
    std::unique_ptr<TMainForm> form;
    ScriptedSerialBackend* scripted = nullptr;
};

} // namespace corvane
