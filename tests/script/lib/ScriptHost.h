// The recording script host with the whole script library, for tests that run scripts and then
// look at what they built.
#pragma once

#include "RecordingScriptHost.h"

#include <QString>

class QWidget;

namespace corvane::script {

class ScriptHost : public RecordingScriptHost {
public:
    ScriptHost();
    // Releases the run and lets the controls freed inside their own events go too.
    ~ScriptHost();

    // The script's windows stay until here.
    void Release();
};

// The script-built top-level window with this caption, or none.
QWidget* ScriptWindow(const QString& caption);

} // namespace corvane::script
