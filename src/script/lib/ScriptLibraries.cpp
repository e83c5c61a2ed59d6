/*
 * Passes one engine to each library part's registration function in turn; nothing is kept between
 * calls, so every engine needs its own call.
 */
#include "script/lib/ScriptLibraries.h"

#include "script/lib/ErrorRoutines.h"
#include "script/lib/StandardRoutines.h"
#include "script/lib/StringListClass.h"
#include "script/lib/ifpsdate.h"
#include "script/lib/ifpstrans.h"
#include "script/lib/ifsctrlstd.h"
#include "script/lib/ifsdfrm.h"

namespace corvane::script {

void RegisterScriptLibraries(TIfPasScript& engine) {
    // False answers noFloatingPoint, so the floating-point routines are registered too.
    RegisterStandardRoutines(engine, false);
    RegisterStringListClass(engine);
    RegisterTransformRoutines(engine);
    RegisterFormClasses(engine);
    RegisterStdControlClasses(engine);
    RegisterErrorRoutines(engine);
    RegisterDateTimeRoutines(engine);
}

} // namespace corvane::script
