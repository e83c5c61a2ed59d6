#pragma once

#include <QString>
#include <vector>

namespace corvane {

// A port the scan could open: its COM number, its device and, for a USB adapter, what the
// system says of it ("FTDI FT232R USB UART (A50285BI)"; empty otherwise).
struct FoundPort {
    int number = 0;
    QString device;
    QString description;
};

// The COM numbers 1 to 64, in order, whose device can be opened now: the driver's own exclusive
// open, closed again at once. Numbers pointed at other devices in the settings count like any.
std::vector<FoundPort> availablePorts();

// How the port list shows a found port: "COM17   /dev/ttyUSB0   FTDI FT232R USB UART (A50285BI)".
QString portListText(const FoundPort& port);

} // namespace corvane
