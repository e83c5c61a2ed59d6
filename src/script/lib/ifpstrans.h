// Raw conversions between numbers and texts holding their bytes, least significant first.
#pragma once

#include "script/engine/ifspas.h"

namespace corvane::script {

void RegisterTransformRoutines(TIfPasScript& engine);

} // namespace corvane::script
