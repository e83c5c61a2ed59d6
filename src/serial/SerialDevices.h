#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// What the system says of its serial devices. The roots are parameters so tests can point
// them at a fake tree.

// Every tty the kernel ties to a device driver, as /dev/NAME, by name.
QStringList kernelSerialDevices(const QString& sysRoot = QStringLiteral("/sys"));

// The stable links of USB adapters under `byIdDir`, by name.
QStringList stableDeviceLinks(const QString& byIdDir = QStringLiteral("/dev/serial/by-id"));

// Both of the above: every tty with a driver, then the stable links.
QStringList serialDevicesPresent(const QString& sysRoot = QStringLiteral("/sys"),
                                 const QString& byIdDir = QStringLiteral("/dev/serial/by-id"));

// For a USB adapter (also named through a symbolic link), its manufacturer, product and serial
// number as sysfs gives them: "FTDI FT232R USB UART (A50285BI)", missing parts left out.
// Empty for anything that is not on USB.
QString describeSerialDevice(const QString& devicePath, const QString& sysRoot = QStringLiteral("/sys"));

// The link under `byIdDir` that leads to the device, empty if none: a name that survives the
// kernel numbering the adapter anew after a replug.
QString stableDeviceName(const QString& devicePath,
                         const QString& byIdDir = QStringLiteral("/dev/serial/by-id"));

// The device a stable name leads to now, empty while it leads nowhere.
QString resolveStableName(const QString& link);

} // namespace corvane
