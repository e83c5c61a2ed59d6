#include "ScriptHost.h"

#include "ScriptLibraries.h"

#include <QApplication>
#include <QWidget>

namespace corvane::script {

ScriptHost::ScriptHost() {
    engine.UnitRequestHandler = [this](void*, TIfPasScript& e, const std::string& unit) -> uint16_t {
        if (unit != "SYSTEM") return 0;
        RegisterScriptLibraries(e);
        e.RegisterHostRoutine(
            [this](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList& args) {
                std::string text;
                ReadText(args.Value(0), text);
                lines.push_back(text);
                return uint16_t{0};
            },
            "procedure Writeln(s: string)");
        return 0;
    };
}

ScriptHost::~ScriptHost() {
    Release();
}

uint16_t ScriptHost::Run(const std::string& script) {
    engine.PrepareScript(script);
    if (engine.CurrentErrorCode() == ENoError) engine.RunMainBlock();
    return engine.CurrentErrorCode();
}

void ScriptHost::Release() {
    engine.ReleaseRunState();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TIfVariant* ScriptHost::Global(const std::string& name) {
    return engine.Globals().Value(static_cast<uint32_t>(engine.Globals().Find(name)));
}

QWidget* ScriptWindow(const QString& caption) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->windowTitle() == caption) return w;
    return nullptr;
}

} // namespace corvane::script
