// The parts of the standard routines, registered by RegisterStandardRoutines in this order.
#pragma once

#include "script/engine/ifspas.h"

namespace corvane::script::lib {

// Routines of ordinals, arrays and types, whose parameters take any value.
void RegisterOrdinalRoutines(TIfPasScript& engine);
void RegisterFloatRoutines(TIfPasScript& engine);

} // namespace corvane::script::lib
