// An engine with the whole script library and a Writeln that records its lines, for tests
// that run scripts and then look at what they built.
#pragma once

#include "ifspas.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace corvane::script {

class ScriptHost {
public:
    ScriptHost();
    // Releases the run and lets the controls freed inside their own events go too.
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // Prepares and runs the script without releasing it: its windows stay until Release.
    uint16_t Run(const std::string& script);
    void Release();
    // A global of the script (upper-case name).
    TIfVariant* Global(const std::string& name);

    TIfPasScript engine;
    std::vector<std::string> lines;
};

// The script-built top-level window with this caption, or none.
QWidget* ScriptWindow(const QString& caption);

} // namespace corvane::script
