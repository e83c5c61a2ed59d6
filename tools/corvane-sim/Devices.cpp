#include "Devices.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace corvane {

namespace {

class EchoDevice : public Device {
public:
    void answer(std::string_view received, std::string& out) override { out.append(received); }
};

// A Hayes-style modem: command lines end with CR, LF is ignored, backspace erases, letters
// may be in either case and blanks do not count. Result codes are framed by CR LF.
class ModemDevice : public Device {
public:
    void answer(std::string_view received, std::string& out) override {
        for (const char c : received) {
            if (m_echo) out.push_back(c);
            if (c == '\r') {
                execute(out);
                m_line.clear();
            } else if (c == '\b') {
                if (!m_line.empty()) m_line.pop_back();
            } else if (c != '\n' && c != ' ' && m_line.size() < kMaxLine) {
                m_line.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            }
        }
    }

private:
    // Longer lines are cut there and so answered with ERROR.
    static constexpr std::size_t kMaxLine = 255;

    void execute(std::string& out) {
        if (m_line.empty()) return;
        if (m_line == "AT") {
        } else if (m_line == "ATZ" || m_line == "ATE1") {
            m_echo = true;
        } else if (m_line == "ATE0") {
            m_echo = false;
        } else if (m_line == "ATI") {
            out += "\r\nCorvane simulated modem\r\n";
        } else {
            out += "\r\nERROR\r\n";
            return;
        }
        out += "\r\nOK\r\n";
    }

    std::string m_line;
    bool m_echo = true;
};

// Three sine-like series with different periods, scaled to 0..255 so that the graph plots
// them at scale 1.
class SensorDevice : public Device {
public:
    explicit SensorDevice(long rate) : m_rate(static_cast<double>(rate)) {}
    double rate() const override { return m_rate; }
    void produce(std::string& out) override {
        struct Series {
            double middle, amplitude, period, phase;
        };
        static constexpr std::array<Series, 3> kSeries{
            {{128, 100, 64, 0}, {128, 60, 23, 1}, {96, 90, 200, 2}}};
        for (std::size_t i = 0; i < kSeries.size(); ++i) {
            const Series& s = kSeries[i];
            const double angle = 2 * std::numbers::pi * static_cast<double>(m_sample) / s.period + s.phase;
            if (i > 0) out.push_back(',');
            out += std::to_string(std::lround(s.middle + s.amplitude * std::sin(angle)));
        }
        out += "\r\n";
        ++m_sample;
    }

private:
    double m_rate;
    std::uint64_t m_sample = 0;
};

// Numbered lines of rotating printable characters (as the old chargen service sends), 80
// bytes with CR LF, so that a lost or doubled stretch shows in the display and the log.
class FloodDevice : public Device {
public:
    explicit FloodDevice(long rate) : m_rate(static_cast<double>(rate)) {}
    double rate() const override { return m_rate; }
    void produce(std::string& out) override {
        if (m_pos == m_text.size()) nextLine();
        out.push_back(m_text[m_pos++]);
    }

private:
    void nextLine() {
        constexpr int kFirst = '!', kCount = '~' - '!' + 1, kChars = 69;
        std::string number = std::to_string(m_lineNumber % 100'000'000);
        m_text = std::string(8 - number.size(), '0') + number + ' ';
        for (int i = 0; i < kChars; ++i)
            m_text.push_back(static_cast<char>(kFirst + static_cast<int>((m_lineNumber + i) % kCount)));
        m_text += "\r\n";
        m_pos = 0;
        ++m_lineNumber;
    }

    double m_rate;
    std::string m_text;
    std::size_t m_pos = 0;
    std::uint64_t m_lineNumber = 0;
};

constexpr long kSensorDefaultRate = 10;
constexpr long kFloodDefaultRate = 11520;

} // namespace

bool isDeviceName(std::string_view name) {
    return name == "echo" || name == "modem" || deviceHasRate(name);
}

bool deviceHasRate(std::string_view name) {
    return name == "sensor" || name == "flood";
}

std::unique_ptr<Device> makeDevice(std::string_view name, long rate) {
    if (name == "echo") return std::make_unique<EchoDevice>();
    if (name == "modem") return std::make_unique<ModemDevice>();
    if (name == "sensor") return std::make_unique<SensorDevice>(rate > 0 ? rate : kSensorDefaultRate);
    return std::make_unique<FloodDevice>(rate > 0 ? rate : kFloodDefaultRate);
}

} // namespace corvane
