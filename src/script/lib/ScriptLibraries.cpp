#include "ScriptLibraries.h"

#include "ifpsdate.h"
#include "ifpserr.h"
#include "ifpsstd.h"
#include "ifpstrans.h"
#include "ifsctrlstd.h"
#include "ifsdfrm.h"
#include "ifsstrlst.h"

namespace corvane::script {

void RegisterScriptLibraries(TIfPasScript& engine) {
    RegisterStandardRoutines(engine, false);
    RegisterStringListClass(engine);
    RegisterTransformRoutines(engine);
    RegisterFormClasses(engine);
    RegisterStdControlClasses(engine);
    RegisterErrorRoutines(engine);
    RegisterDateTimeRoutines(engine);
}

} // namespace corvane::script
