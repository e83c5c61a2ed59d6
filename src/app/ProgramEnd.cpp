/*
 * Saves the forms before asking for a failure text, so that a failure in this last save is
 * reported too; an empty text ends the run silently.
 */
#include "app/ProgramEnd.h"

#include "platform/FormStorage.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"

#include <ostream>

namespace corvane {

void endRun(bool endedBySignal, std::ostream& err) {
    FormStorage::saveAllAtExit();
    const QString failure = takeSettingsSaveFailure();
    if (failure.isEmpty()) return;
    if (endedBySignal)
        err << "corvane: " << failure.toLocal8Bit().constData() << std::endl;
    else
        services().warning(failure);
}

} // namespace corvane
