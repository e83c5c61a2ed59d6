// Routines that read the error a script's try block caught, and raise errors of the script's own.
#pragma once

#include "script/engine/ifspas.h"

namespace corvane::script {

void RegisterErrorRoutines(TIfPasScript& engine);

} // namespace corvane::script
