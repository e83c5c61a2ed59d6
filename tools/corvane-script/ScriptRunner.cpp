#include "ScriptRunner.h"

#include "ConsoleServices.h"
#include "platform/Latin1.h"
#include "platform/Wait.h"
#include "script/engine/ifspas.h"
#include "script/host/PortRoutines.h"
#include "script/lib/ScriptLibraries.h"

#include <ostream>

namespace corvane {

using namespace script;

int RunScript(std::string_view text, const PortOptions& port, std::istream& in, std::ostream& out,
              std::ostream& err, const std::function<void(TIfPasScript&)>& adjust) {
    ConsoleServices console(in, out);
    HeadlessHost host(port);
    if (!port.device.isEmpty() && !host.connect()) {
        const QString why = host.session().openFailureText().section(QLatin1Char('\n'), 1);
        err << "Error: cannot open " << toBytes(port.device) << '\n' << toBytes(why) << '\n' << std::flush;
        return 1;
    }
    // The script sees a closed port and may connect again; the user hears of it once.
    QObject::connect(&host.session(), &PortSession::deviceLost, [&err](const QString& device) {
        err << "corvane-script: device removed: " << toBytes(device) << '\n' << std::flush;
    });
    QObject::connect(&host.session(), &PortSession::reconnected, [&err](const QString& device) {
        err << "corvane-script: reconnected: " << toBytes(device) << '\n' << std::flush;
    });
    PortRoutines routines(host, [&out](const std::string& line) { out << line << '\n' << std::flush; });
    routines.Randomize();
    TIfPasScript engine;
    engine.NestingLimit = 1000;
    engine.ArrayLengthLimit = kScriptArrayLengthLimit;
    // Only SYSTEM has routines to give; any other unit is refused, as in the script window, so
    // a misspelt or foreign unit name shows up at once.
    engine.UnitRequestHandler = [&](void*, TIfPasScript& e, const std::string& unit) -> uint16_t {
        if (unit != "SYSTEM") return EUnitNotFound;
        RegisterScriptLibraries(e);
        routines.Register(e);
        return 0;
    };
    // Received data and script windows are served between statements, as in the script window.
    EventPump events;
    engine.StatementHandler = [&events](void*, TIfPasScript& e, int32_t) -> uint16_t {
        events.poll();
        return e.CurrentErrorCode();
    };
    if (adjust) adjust(engine);
    engine.PrepareScript(text);
    if (engine.CurrentErrorCode() == ENoError) engine.RunMainBlock();
    const uint16_t code = engine.CurrentErrorCode();
    if (code != ENoError) {
        err << "Error: " << engine.CurrentErrorModule() << '(' << engine.CurrentErrorPosition() << ") "
            << ErrorText(code, engine.CurrentErrorParam()) << '\n'
            << std::flush;
    }
    engine.ReleaseRunState();
    return code == ENoError ? 0 : 1;
}

} // namespace corvane
