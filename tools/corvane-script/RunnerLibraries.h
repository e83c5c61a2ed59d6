// Everything the headless runner offers scripts, registered whenever a script is prepared.
#pragma once

#include "ifspas.h"

#include <iosfwd>

namespace corvane::script {

// Each library adds itself here with one call, in the order scripts should see them.
void RegisterRunnerLibraries(TIfPasScript& engine, std::istream& in, std::ostream& out);

} // namespace corvane::script
