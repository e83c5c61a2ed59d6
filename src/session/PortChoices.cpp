/*
 * Converts the list positions of the port choices into driver settings. Speed, data bits, parity
 * and stop bits are cast straight to the driver's enumerations, so list order and enumerator order
 * must agree; speeds are shifted by kFirstSpeed. Flow control uses a table instead, as one choice
 * sets two properties.
 */
#include "session/PortChoices.h"

#include "platform/IntegerText.h"

#include <array>

namespace corvane {

namespace {
// List position 0 is 600 bit/s, the driver's br600.
constexpr int kFirstSpeed = br600;
} // namespace

void applySpeedItem(TCommPortDriver& driver, int item, int32_t customSpeed) {
    if (item < 0) return;
    driver.setComPortSpeed(static_cast<TComPortBaudRate>(item + kFirstSpeed));
    // The speed is read back, so the custom rate is sent only when the driver really holds
    // brCustom.
    if (driver.ComPortSpeed() == brCustom) driver.setCustomBR(customSpeed);
}

void applyDataBitsItem(TCommPortDriver& driver, int item) {
    if (item >= 0) driver.setComPortDataBits(static_cast<TComPortDataBits>(item));
}

void applyParityItem(TCommPortDriver& driver, int item) {
    if (item >= 0) driver.setComPortParity(static_cast<TComPortParity>(item));
}

void applyStopBitsItem(TCommPortDriver& driver, int item) {
    if (item >= 0) driver.setComPortStopBits(static_cast<TComPortStopBits>(item));
}

void applyHandshakingItem(TCommPortDriver& driver, int item) {
    struct Flow {
        TComPortHwHandshaking hw;
        TComPortSwHandshaking sw;
    };
    static constexpr std::array<Flow, 4> flows{
        {{hhNONE, shNONE}, {hhRTSCTS, shNONE}, {hhNONE, shXONXOFF}, {hhRTSCTS, shXONXOFF}}};
    // Position 4, "RTS on TX", lies past the four table entries and returns here, as negative
    // positions do.
    if (item < 0 || item >= static_cast<int>(flows.size())) return;
    driver.setComPortHwHandshaking(flows[static_cast<size_t>(item)].hw);
    driver.setComPortSwHandshaking(flows[static_cast<size_t>(item)].sw);
}

void applyPortChoices(TCommPortDriver& driver, const PortChoices& choices) {
    // The driver counts ports from 0, so COM1 is sent as 0.
    driver.setComPort(choices.comNumber - 1);
    if (choices.customSpeed > 0) driver.setCustomBR(choices.customSpeed);
    applySpeedItem(driver, choices.speedItem, choices.customSpeed);
    applyDataBitsItem(driver, choices.dataBitsItem);
    applyParityItem(driver, choices.parityItem);
    applyHandshakingItem(driver, choices.handshakingItem);
}

int speedItemOf(int bitsPerSecond) {
    // Stops before brCustom, which has no fixed rate to compare. A match on br600 gives position
    // 0.
    for (int rate = kFirstSpeed; rate < brCustom; ++rate)
        if (baudRateValue(static_cast<TComPortBaudRate>(rate)) == bitsPerSecond) return rate - kFirstSpeed;
    return PortChoices::customSpeedItem;
}

void applyMacroSpeed(TCommPortDriver& driver, int bitsPerSecond) {
    for (int rate = br600; rate <= br57600; ++rate)
        if (baudRateValue(static_cast<TComPortBaudRate>(rate)) == bitsPerSecond)
            driver.setComPortSpeed(static_cast<TComPortBaudRate>(rate));
}

int32_t comNumberOfText(const QString& portText) {
    // mid() counts from 0 and stops at the end of the text, so "COM7" yields just "7".
    return toInteger(portText.mid(3, 2));
}

} // namespace corvane
