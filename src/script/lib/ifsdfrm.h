// Script-built windows: the constants and event types, the control base class TControl,
// ProcessMessages and the window class TForm, with native Qt widgets behind them.
#pragma once

#include "script/engine/ifspas.h"

namespace corvane::script {

void RegisterFormClasses(TIfPasScript& engine);

} // namespace corvane::script
