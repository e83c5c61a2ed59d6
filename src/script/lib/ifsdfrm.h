// Script-built windows: the constants and event types, the control base class TControl,
// ProcessMessages and the window class TForm, with native Qt widgets behind them.
#pragma once

#include "script/engine/ifspas.h"

#include <functional>

namespace corvane::script {

void RegisterFormClasses(TIfPasScript& engine);

// Script windows need a QApplication. A host that has none until a script builds its first
// window (the headless runner) installs a starter that creates one; without a starter, or
// when the starter cannot, the script's constructor ends the run with a CorvaneError.
void SetWidgetApplicationStarter(std::function<void()> starter);
// Makes sure a QApplication exists (through the starter when there is none); throws
// CorvaneError "Script windows need a display" when none can be had.
void EnsureWidgetApplication();

} // namespace corvane::script
