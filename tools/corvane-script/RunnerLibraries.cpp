#include "RunnerLibraries.h"

#include "ConsoleRoutines.h"

namespace corvane::script {

void RegisterRunnerLibraries(TIfPasScript& engine, std::istream& in, std::ostream& out) {
    RegisterConsoleRoutines(engine, in, out);
}

} // namespace corvane::script
