/*
 * Saves the forms, then reports a failed save on the stream after a signal, or through the warning
 * service otherwise.
 */
#include "RunEnd.h"

#include "FormStorage.h"
#include "Services.h"
#include "SettingsFile.h"

#include <ostream>

void endRun(bool endedBySignal, std::ostream& err) {
    FormStorage::saveAllAtExit();
    const QString failure = takeSettingsSaveFailure();
    if (failure.isEmpty()) return;
    if (endedBySignal)
        err << "corvane: " << failure.toLocal8Bit().constData() << std::endl;
    else
        services().warning(failure);
}
