/*
 * Finds the serial ports that can be opened by trying each COM number's device in turn, and
 * formats a found port as one line of text.
 */
#include "session/PortScan.h"

#include "serial/ComPortMap.h"
#include "serial/PosixSerialBackend.h"
#include "serial/SerialDevices.h"

namespace corvane {

namespace {
bool probe(const QString& device) {
    PosixSerialBackend backend;
    // An empty device path is turned away before the backend is asked to open anything.
    if (device.isEmpty() || !backend.open(device)) return false;
    backend.close();
    return true;
}
} // namespace

std::vector<FoundPort> availablePorts() {
    std::vector<FoundPort> found;
    for (int n = firstComNumber; n <= lastDeviceComNumber; ++n) {
        const QString device = comPortDevice(n);
        if (probe(device)) found.push_back({n, device, describeSerialDevice(device)});
    }
    return found;
}

QString portListText(const FoundPort& port) {
    QString text = QStringLiteral("COM%1   %2").arg(port.number).arg(port.device);
    if (!port.description.isEmpty()) text += QStringLiteral("   ") + port.description;
    return text;
}

} // namespace corvane
