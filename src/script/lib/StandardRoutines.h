// The standard routines scripts see: texts, characters, whole numbers, ordinals, arrays and,
// unless the host leaves them out, the floating-point routines.
#pragma once

#include "script/engine/ifspas.h"

namespace corvane::script {

void RegisterStandardRoutines(TIfPasScript& engine, bool noFloatingPoint);

} // namespace corvane::script
