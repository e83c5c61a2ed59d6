// The whole built-in library with the script window classes, in the order the script window
// registers them for every script it prepares.
#pragma once

#include "ifspas.h"

namespace corvane::script {

// Standard routines (floating-point ones included), the string list, the conversions, the form
// classes, the standard controls, the error routines and the date and time routines.
void RegisterScriptLibraries(TIfPasScript& engine);

} // namespace corvane::script
