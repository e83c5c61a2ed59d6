/*
 * Checks how a COM number becomes a device path, first by the built-in ranges and then by entries
 * of the settings store, which replace a built-in path, add one or take it away.
 */
#include "TempSettings.h"
#include "serial/ComPortMap.h"

#include <gtest/gtest.h>

namespace corvane {

TEST(ComPortMap, DefaultDevicesOfEachFamily) {
    TempSettings temp;
    // Numbering restarts at zero in each range, so 17 gives ttyUSB0 and 56, the eighth from 49,
    // gives ttyAMA7.
    const std::pair<int, const char*> cases[] = {
        {1, "/dev/ttyS0"},
        {16, "/dev/ttyS15"},
        {17, "/dev/ttyUSB0"},
        {32, "/dev/ttyUSB15"},
        {33, "/dev/ttyACM0"},
        {48, "/dev/ttyACM15"},
        {49, "/dev/ttyAMA0"},
        {56, "/dev/ttyAMA7"},
        {57, ""},
        {64, ""},
        {65, ""},
        {70, ""},
        {0, ""},
        {-1, ""},
    };
    for (const auto& [n, path] : cases)
        EXPECT_EQ(comPortDevice(n), QString::fromLatin1(path)) << n;
}

TEST(ComPortMap, PortsSectionNamesADeviceForAnyUsableNumber) {
    TempSettings temp;
    temp.mapPort(5, "/dev/pts/7");
    temp.mapPort(60, "/dev/rfcomm0");
    temp.mapPort(3, "");
    temp.mapPort(65, "/dev/pts/9");
    EXPECT_EQ(comPortDevice(5), "/dev/pts/7");
    EXPECT_EQ(comPortDevice(60), "/dev/rfcomm0");
    EXPECT_EQ(comPortDevice(3), "") << "an empty entry takes the port away";
    EXPECT_EQ(comPortDevice(4), "/dev/ttyS3");
    EXPECT_EQ(comPortDevice(65), "") << "65 to 70 never name a device";
}

} // namespace corvane
