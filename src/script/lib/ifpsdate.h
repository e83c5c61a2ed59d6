// The type TDateTime and the routines that build, take apart, read and write dates and times.
#pragma once

#include "script/engine/ifspas.h"

namespace corvane::script {

void RegisterDateTimeRoutines(TIfPasScript& engine);

} // namespace corvane::script
