/*
 * Adds six groups of routines to one engine in a fixed order, the console ones last, and hands the
 * two streams to that group alone.
 */
#include "RunnerLibraries.h"

#include "ConsoleRoutines.h"
#include "ifpsdate.h"
#include "ifpserr.h"
#include "ifpsstd.h"
#include "ifpstrans.h"
#include "ifsstrlst.h"

namespace corvane::script {

void RegisterRunnerLibraries(TIfPasScript& engine, std::istream& in, std::ostream& out) {
    RegisterStandardRoutines(engine, false);
    RegisterStringListClass(engine);
    RegisterTransformRoutines(engine);
    RegisterErrorRoutines(engine);
    RegisterDateTimeRoutines(engine);
    RegisterConsoleRoutines(engine, in, out);
}

} // namespace corvane::script
