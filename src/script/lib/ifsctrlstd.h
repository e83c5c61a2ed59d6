// The standard controls scripts put on their windows: TBUTTON, TEDIT, TLABEL and TMEMO.
#pragma once

#include "script/engine/ifspas.h"

namespace corvane::script {

// Needs RegisterFormClasses first: the controls descend from TControl.
void RegisterStdControlClasses(TIfPasScript& engine);

} // namespace corvane::script
