// What sysfs and /dev/serial/by-id say of serial devices, read from a fake tree.
#include "serial/OpenFailureText.h"
#include "serial/SerialDevices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvane {

namespace {

class FakeSystem : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString sys = dir.filePath("sys");
    QString byId = dir.filePath("by-id");
    QString usbDevice = sys + "/devices/pci0000:00/0000:00:14.0/usb1/1-2";

    void write(const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void link(const QString& target, const QString& name) {
        QDir().mkpath(QFileInfo(name).path());
        ASSERT_TRUE(QFile::link(target, name));
    }
    // A tty in sysfs whose device directory lies at `devicePath`, bound to a driver.
    void tty(const QString& name, const QString& devicePath) {
        QDir().mkpath(devicePath + "/driver");
        QDir().mkpath(sys + "/class/tty/" + name);
        link(devicePath, sys + "/class/tty/" + name + "/device");
    }

    void SetUp() override {
        // An FTDI adapter: the port lies under the interface, under the USB device.
        write(usbDevice + "/idVendor", "0403\n");
        write(usbDevice + "/manufacturer", "FTDI\n");
        write(usbDevice + "/product", "FT232R USB UART\n");
        write(usbDevice + "/serial", "A50285BI\n");
        tty("ttyUSB0", usbDevice + "/1-2:1.0/ttyUSB0");
        // A CDC modem whose device gives no serial number.
        const QString acm = sys + "/devices/pci0000:00/0000:00:14.0/usb1/1-3";
        write(acm + "/idVendor", "2e8a\n");
        write(acm + "/manufacturer", "Raspberry Pi\n");
        write(acm + "/product", "Pico\n");
        tty("ttyACM0", acm + "/1-3:1.0");
        // A UART on the board, and a virtual terminal without a driver.
        tty("ttyS0", sys + "/devices/platform/serial8250/tty/ttyS0");
        QDir().mkpath(sys + "/class/tty/tty1");
    }
};

} // namespace

TEST_F(FakeSystem, DescribesUsbAdaptersOnly) {
    const std::pair<QString, QString> cases[] = {
        {"/dev/ttyUSB0", "FTDI FT232R USB UART (A50285BI)"},
        {"/dev/ttyACM0", "Raspberry Pi Pico"},
        {"/dev/ttyS0", ""},
        {"/dev/tty1", ""},
        {"/dev/ttyUSB9", ""},
        {"", ""},
    };
    for (const auto& [path, text] : cases)
        EXPECT_EQ(describeSerialDevice(path, sys), text) << path.toStdString();
}

TEST_F(FakeSystem, StableNamesLeadToTheDeviceWhileItIsThere) {
    // Device nodes stand in as files in the fake tree; the links point at them as udev's do.
    write(dir.filePath("dev/ttyUSB0"), "");
    write(dir.filePath("dev/ttyUSB1"), "");
    const QString ftdi = byId + "/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    link(dir.filePath("dev/ttyUSB1"), ftdi);

    EXPECT_EQ(stableDeviceName(dir.filePath("dev/ttyUSB1"), byId), ftdi);
    EXPECT_EQ(stableDeviceName(ftdi, byId), ftdi);
    EXPECT_EQ(stableDeviceName(dir.filePath("dev/ttyUSB0"), byId), "");
    EXPECT_EQ(stableDeviceName(dir.filePath("dev/missing"), byId), "");
    EXPECT_EQ(resolveStableName(ftdi), dir.filePath("dev/ttyUSB1"));
    EXPECT_EQ(describeSerialDevice(ftdi, sys), "") << "named ttyUSB1, which sysfs does not know";

    // Replugged: the kernel numbers it ttyUSB0 now, udev moves the link.
    QFile::remove(dir.filePath("dev/ttyUSB1"));
    EXPECT_EQ(resolveStableName(ftdi), "");
    QFile::remove(ftdi);
    link(dir.filePath("dev/ttyUSB0"), ftdi);
    EXPECT_EQ(resolveStableName(ftdi), dir.filePath("dev/ttyUSB0"));
    EXPECT_EQ(describeSerialDevice(ftdi, sys), "FTDI FT232R USB UART (A50285BI)");
}

TEST_F(FakeSystem, DevicesPresentAreTheDriverBoundTtysAndTheStableLinks) {
    write(dir.filePath("dev/ttyUSB0"), "");
    const QString ftdi = byId + "/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    link(dir.filePath("dev/ttyUSB0"), ftdi);
    const QStringList present{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0", ftdi};
    EXPECT_EQ(serialDevicesPresent(sys, byId), present);
    EXPECT_EQ(serialDevicesPresent(dir.filePath("nothing"), dir.filePath("nothing")), QStringList());

    const SystemViews views{sys, "/proc", byId};
    EXPECT_EQ(openFailureDetails({OpenFailure::NoDevice, ENOENT}, "/dev/ttyUSB3", views),
              "/dev/ttyUSB3: " + QString::fromLocal8Bit(std::strerror(ENOENT)) +
                  "\n/dev/ttyUSB3 does not exist. Is the adapter plugged in?\nSerial devices present: " +
                  present.join(", "));
}

} // namespace corvane
