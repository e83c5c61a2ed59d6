#include "PortScan.h"

#include "ComPortMap.h"
#include "PosixSerialBackend.h"

namespace {
// The probe: the driver's own exclusive open, closed again at once.
bool probe(const QString& device) {
    PosixSerialBackend backend;
    if (device.isEmpty() || !backend.open(device)) return false;
    backend.close();
    return true;
}
} // namespace

std::vector<int> availablePorts() {
    std::vector<int> found;
    for (int n = firstComNumber; n <= lastDeviceComNumber; ++n)
        if (probe(comPortDevice(n))) found.push_back(n);
    return found;
}
