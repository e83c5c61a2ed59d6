/*
 * Looks up the instance on every call, so a replacement takes effect at the next services() call.
 */
#include "platform/Services.h"

#include "platform/QtServices.h"

namespace corvane {

namespace {
Services* g_installed = nullptr;
}

Services& services() {
    static QtServices qtServices;
    return g_installed ? *g_installed : qtServices;
}

void setServices(Services* instance) {
    g_installed = instance;
}

} // namespace corvane
