/*
 * Adds the whole script library to the recording host, ends a run in two ordered steps, and finds
 * script-built windows by caption.
 */
#include "ScriptHost.h"

#include "script/lib/ScriptLibraries.h"

#include <QApplication>
#include <QWidget>

namespace corvane::script {

ScriptHost::ScriptHost() {
    registerMore = RegisterScriptLibraries;
}

ScriptHost::~ScriptHost() {
    Release();
}

void ScriptHost::Release() {
    engine.ReleaseRunState();
    // Must follow the release, which may itself queue deletions; without an event loop they would
    // stay pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* ScriptWindow(const QString& caption) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->windowTitle() == caption) return w;
    return nullptr;
}

} // namespace corvane::script
