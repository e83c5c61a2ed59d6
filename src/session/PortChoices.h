#pragma once

#include "serial/ComDrv32.h"

#include <QString>
#include <cstdint>

namespace corvane {

// What the user chose for the port, free of widgets: the COM number, the custom speed value and
// the list positions of the speed, framing and flow-control choices. The positions map onto the
// driver's enumerations below, in one place for the window and the headless runner.
struct PortChoices {
    static constexpr int customSpeedItem = 14; // "custom"
    static constexpr int rtsOnTxItem = 4;      // "RTS on TX"

    int comNumber = 1;
    int32_t customSpeed = 0; // the last value parsed from the custom speed text; 0 when none
    int speedItem = 4;       // 0 "600" ... 13 "256000", 14 "custom"
    int dataBitsItem = 3;    // 0 "5" ... 3 "8"
    int parityItem = 0;      // none, odd, even, mark, space
    int stopBitsItem = 0;    // 1, 1.5, 2
    int handshakingItem = 0; // none, RTS/CTS, XON/XOFF, RTS/CTS+XON/XOFF, RTS on TX
};

// Each writes one driver property, which re-applies the settings of an open port. A position
// below 0 (nothing chosen) changes nothing.
void applySpeedItem(TCommPortDriver& driver, int item, int32_t customSpeed);
void applyDataBitsItem(TCommPortDriver& driver, int item);
void applyParityItem(TCommPortDriver& driver, int item);
void applyStopBitsItem(TCommPortDriver& driver, int item);
// "RTS on TX" leaves the driver's flow control as it was: the transmit paths drive RTS.
void applyHandshakingItem(TCommPortDriver& driver, int item);

// All choices as a change of port applies them: number, custom speed (when above 0), speed, data
// bits, parity and flow control. The stop bits are not sent again; the driver keeps the value
// last set.
void applyPortChoices(TCommPortDriver& driver, const PortChoices& choices);

// The speed position of a rate in bit/s, the custom position when no item has that rate.
int speedItemOf(int bitsPerSecond);

// The macro language's speed change: one of the rates from 600 to 57600 bit/s; others do nothing.
void applyMacroSpeed(TCommPortDriver& driver, int bitsPerSecond);

// The COM number in characters 4 and 5 of a port text ("COM7" gives 7, "COM12" 12). Throws the
// conversion error when they are not a number.
int32_t comNumberOfText(const QString& portText);

} // namespace corvane
