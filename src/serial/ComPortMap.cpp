/*
 * Turns a COM number into a device path: an entry in the settings store wins, and the table of
 * device families supplies the default handed to that lookup.
 */
#include "serial/ComPortMap.h"

#include "platform/SettingsFile.h"

namespace corvane {

namespace {

struct DeviceFamily {
    int firstCom;
    int count;
    const char* prefix;
};

constexpr DeviceFamily families[] = {
    {1, 16, "/dev/ttyS"},
    {17, 16, "/dev/ttyUSB"},
    {33, 16, "/dev/ttyACM"},
    {49, 8, "/dev/ttyAMA"},
};

} // namespace

// COM20 falls in the family starting at 17, so it gives /dev/ttyUSB3; a number in no family, such
// as 57, gives an empty string.
QString defaultComPortDevice(int n) {
    for (const DeviceFamily& family : families)
        if (n >= family.firstCom && n < family.firstCom + family.count)
            return QLatin1String(family.prefix) + QString::number(n - family.firstCom);
    return {};
}

QString comPortDevice(int n) {
    if (n < firstComNumber || n > lastDeviceComNumber) return {};
    const auto settings = openSettings();
    return settingsText(*settings, QStringLiteral("Ports/COM%1").arg(n), defaultComPortDevice(n));
}

std::vector<int> mappedComNumbers() {
    std::vector<int> numbers;
    const auto settings = openSettings();
    for (int n = firstComNumber; n <= lastDeviceComNumber; ++n)
        if (settings->contains(QStringLiteral("Ports/COM%1").arg(n))) numbers.push_back(n);
    return numbers;
}

} // namespace corvane
