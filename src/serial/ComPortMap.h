#pragma once

#include <QString>
#include <vector>

namespace corvane {

// COM numbers that can name a device; 65 to 70 exist as numbers only and never open.
constexpr int firstComNumber = 1;
constexpr int lastDeviceComNumber = 64;

// The device path of COM number `n`, empty when it has none. Section "Ports" of the settings
// store may name one ("COM5=/dev/pts/7"); otherwise COM1-16 are /dev/ttyS0-15, COM17-32
// /dev/ttyUSB0-15, COM33-48 /dev/ttyACM0-15, COM49-56 /dev/ttyAMA0-7, and COM57-64 have none.
QString comPortDevice(int n);

// The same without the settings store.
QString defaultComPortDevice(int n);

// The COM numbers that section "Ports" of the settings store points at a device, in order.
std::vector<int> mappedComNumbers();

} // namespace corvane
