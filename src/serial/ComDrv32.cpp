#include "serial/ComDrv32.h"

#include "platform/Guard.h"
#include "platform/Wait.h"
#include "serial/ComPortMap.h"
#include "serial/PosixSerialBackend.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace corvane {

// The backend's framing enums follow the driver's ordinals.
static_assert(static_cast<int>(SerialParity::Space) == ptSPACE);
static_assert(static_cast<int>(SerialStopBits::Two) == sb2BITS);

namespace {

constexpr int classicRates[] = {110,   300,   600,   1200,  2400,  4800,   9600,   14400,
                                19200, 28800, 38400, 56000, 57600, 115200, 128000, 256000};
static_assert(std::size(classicRates) == brCustom);

// Longest pause of a send waiting for room; short, so the time-out stays accurate.
constexpr int sendPauseMs = 5;

// Most bytes one poll hands on, in events of at most the read buffer, so a fast line cannot
// keep the window from its other events.
constexpr int maxBytesPerPoll = 64 * 1024;

} // namespace

int baudRateValue(TComPortBaudRate rate) {
    const int index = static_cast<int>(rate);
    return index >= 0 && index < brCustom ? classicRates[index] : 0;
}

TCommPortDriver::TCommPortDriver(std::unique_ptr<SerialBackend> backend, QObject* parent)
    : QObject(parent), m_backend(backend ? std::move(backend) : std::make_unique<PosixSerialBackend>()) {
    // Sized here: the buffer is declared before its size.
    m_readBuffer.resize(m_inBufSize);
    // A child, so a test can see whether the driver still polls.
    m_pollTimer.setParent(this);
    m_pollTimer.setObjectName(QStringLiteral("PollTimer"));
    connect(&m_pollTimer, &QTimer::timeout, this, &TCommPortDriver::poll);
}

TCommPortDriver::~TCommPortDriver() {
    ClosePort();
}

// An open port stays the one it is; the number counts from the next OpenPort.
void TCommPortDriver::setComPort(TComPortNumber port) {
    m_comPort = port;
}

void TCommPortDriver::setComPortSpeed(TComPortBaudRate speed) {
    m_speed = speed;
    ApplySettings();
}

void TCommPortDriver::setComPortDataBits(TComPortDataBits bits) {
    m_dataBits = bits;
    ApplySettings();
}

void TCommPortDriver::setComPortStopBits(TComPortStopBits bits) {
    m_stopBits = bits;
    ApplySettings();
}

void TCommPortDriver::setComPortParity(TComPortParity parity) {
    m_parity = parity;
    ApplySettings();
}

void TCommPortDriver::setComPortHwHandshaking(TComPortHwHandshaking hw) {
    m_hw = hw;
    ApplySettings();
}

void TCommPortDriver::setComPortSwHandshaking(TComPortSwHandshaking sw) {
    m_sw = sw;
    ApplySettings();
}

void TCommPortDriver::setCustomBR(int32_t bps) {
    m_customBR = bps;
    ApplySettings();
}

void TCommPortDriver::setComPortInBufSize(uint16_t size) {
    if (IsOpen() || size == m_inBufSize) return;
    m_inBufSize = size;
    replaceReadBuffer();
}

void TCommPortDriver::setComPortOutBufSize(uint16_t size) {
    m_outBufSize = size;
}

void TCommPortDriver::setComPortPollingDelay(uint16_t ms) {
    if (ms == m_pollingDelay) return;
    m_pollingDelay = ms;
    if (IsOpen()) m_pollTimer.start(pollInterval());
}

bool TCommPortDriver::OpenPort() {
    if (IsOpen()) return true;
    m_openedDevice = m_devicePath.isEmpty() ? comPortDevice(m_comPort + 1) : m_devicePath;
    m_lastOpen = m_openedDevice.isEmpty() ? OpenResult{OpenFailure::NoDevice, ENOENT}
                                          : m_backend->open(m_openedDevice);
    if (!m_lastOpen) return false;
    ++m_openings;
    ApplySettings();
    m_pollTimer.start(pollInterval());
    return true;
}

void TCommPortDriver::ClosePort() {
    m_pollTimer.stop();
    if (!m_backend->isOpen()) return;
    ++m_openings;
    m_backend->close();
}

void TCommPortDriver::loseDevice() {
    const QString device = m_openedDevice;
    ClosePort();
    // A copy: the handler may replace the event while it runs.
    const TComPortDeviceLostEvent handler = OnDeviceLost;
    if (handler) guarded([&] { handler(this, device); });
}

bool TCommPortDriver::IsOpen() const {
    return m_backend->isOpen();
}

void TCommPortDriver::ApplySettings() {
    if (!IsOpen()) return;
    // A refused setting keeps what the device had; the steps after it still run.
    m_backend->configure(lineSettings());
    m_backend->setDtr(m_enableDtrOnOpen);
    // Under RTS/CTS the kernel drops RTS when the input queue fills; it starts raised.
    m_backend->setRts(m_hw == hhRTSCTS);
    m_backend->discard();
}

int32_t TCommPortDriver::SendBytes(const uint8_t* data, int32_t count) {
    if (!IsOpen() || data == nullptr || count <= 0) return 0;
    long long waitStart = tickMs();
    int32_t sent = 0;
    while (sent < count) {
        if (OutputFree() > 0) {
            const int took = m_backend->write(data + sent, count - sent);
            if (took > 0) {
                sent += took;
                waitStart = tickMs();
                continue;
            }
        }
        // Waiting for room on a device that has gone would only freeze the window.
        if (m_backend->deviceGone()) {
            loseDevice();
            return -sent;
        }
        const long long waited = tickMs() - waitStart;
        if (waited > m_outputTimeout) return -sent;
        // No events run during a send; sleep on the device rather than spin on the core.
        m_backend->waitForOutputRoom(
            static_cast<int>(std::min<long long>(sendPauseMs, m_outputTimeout - waited + 1)));
    }
    return sent;
}

bool TCommPortDriver::SendText(const std::string& text) {
    if (text.empty()) return true;
    const auto count = static_cast<int32_t>(text.size());
    return SendBytes(reinterpret_cast<const uint8_t*>(text.data()), count) == count;
}

int32_t TCommPortDriver::ReadPending(std::string& text) {
    if (!IsOpen()) return 0;
    const int n = m_backend->read(m_readBuffer.data(), readSize());
    if (n <= 0 && m_backend->deviceGone()) {
        loseDevice();
        return 0;
    }
    if (n < 0) return 0;
    const auto* begin = reinterpret_cast<const char*>(m_readBuffer.data());
    text.assign(begin, std::find(begin, begin + n, '\0'));
    return n;
}

void TCommPortDriver::SetDTR(bool on) {
    if (IsOpen()) m_backend->setDtr(on);
}

void TCommPortDriver::SetRTS(bool on) {
    if (IsOpen()) m_backend->setRts(on);
}

void TCommPortDriver::SetBreak(bool on) {
    if (IsOpen()) m_backend->setBreak(on);
}

TModemLines TCommPortDriver::ModemLines() {
    if (!IsOpen()) return 0;
    const ModemInputs lines = m_backend->modemInputs();
    return (lines.cts ? msCTS : 0u) | (lines.dsr ? msDSR : 0u) | (lines.ring ? msRING : 0u) |
           (lines.carrier ? msRLSD : 0u);
}

TLineErrors TCommPortDriver::TakeLineErrors() {
    if (!IsOpen()) return 0;
    const LineErrorCounts errors = m_backend->takeLineErrors();
    return (errors.frame ? leFrame : 0u) | (errors.parity ? leParity : 0u) |
           (errors.overrun ? leOverrun : 0u) | (errors.brk ? leBreak : 0u) |
           (errors.bufferOverrun ? leRxOverflow : 0u);
}

uint16_t TCommPortDriver::OutputFree() {
    if (!IsOpen()) return 65535;
    const int queued = std::max(m_backend->outputQueued(), 0);
    return queued >= m_outBufSize ? 0 : static_cast<uint16_t>(m_outBufSize - queued);
}

void TCommPortDriver::poll() {
    // A handler that lets events run is never entered again, and its buffer never
    // overwritten: the bytes wait in the input queue for a later poll.
    if (m_inReceiveEvent || !IsOpen()) return;
    const unsigned opening = m_openings;
    int budget = maxBytesPerPoll;
    bool more = true;
    while (more && budget > 0) {
        const int n = fillReadBuffer(std::min(readSize(), budget), more);
        budget -= n;
        if (n > 0 && OnReceiveData) {
            m_inReceiveEvent = true;
            guarded([this, n] { OnReceiveData(this, m_readBuffer.data(), n); });
            m_inReceiveEvent = false;
            replaceReadBuffer();
            if (m_openings != opening) return; // the handler closed the port
        }
    }
    // Only once everything queued has been handed on, so no byte read is lost to the check.
    if (!more && m_backend->deviceGone()) loseDevice();
}

int TCommPortDriver::fillReadBuffer(int limit, bool& more) {
    // A terminal hands out at most about 4 KB per read, so one read would not fill the buffer.
    int filled = 0;
    while (filled < limit) {
        const int n = m_backend->read(m_readBuffer.data() + filled, limit - filled);
        if (n <= 0) {
            more = false;
            break;
        }
        filled += n;
    }
    return filled;
}

SerialSettings TCommPortDriver::lineSettings() const {
    SerialSettings settings;
    settings.baudRate = m_speed == brCustom ? m_customBR : baudRateValue(m_speed);
    settings.dataBits = static_cast<int>(m_dataBits) + 5;
    settings.parity = static_cast<SerialParity>(m_parity);
    settings.stopBits = static_cast<SerialStopBits>(m_stopBits);
    settings.rtsCts = m_hw == hhRTSCTS;
    settings.xonXoff = m_sw == shXONXOFF;
    return settings;
}

// A 0 ms timer would fire on every pass of the event loop and keep a core busy.
int TCommPortDriver::pollInterval() const {
    return std::max<int>(m_pollingDelay, 1);
}

int TCommPortDriver::readSize() const {
    return static_cast<int>(std::min<size_t>(m_readBuffer.size(), m_inBufSize));
}

// A receive handler may still hold the old buffer (it closed the port and changed the size):
// then the buffer is replaced once the handler has returned.
void TCommPortDriver::replaceReadBuffer() {
    if (!m_inReceiveEvent && m_readBuffer.size() != m_inBufSize)
        m_readBuffer = std::vector<uint8_t>(m_inBufSize);
}

} // namespace corvane
