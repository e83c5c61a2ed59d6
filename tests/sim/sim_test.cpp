/*
 * Drives corvane-sim from outside as a child process. The command-line tests run it to its end and
 * check status, output and error text. The device tests start a SimProcess, open its path with a
 * DeviceEnd and judge the bytes that come back; for sensor and flood, crlfLines first cuts those
 * into lines. They finish by stopping the process and expecting status 0, which the last tests
 * check for each device and both signals.
 */
#include "SimHarness.h"

#include <charconv>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace corvane {

namespace {

using Args = std::vector<std::string>;

// The complete CR LF lines at the start of `text`, without their ends.
std::vector<std::string> crlfLines(const std::string& text) {
    // A tail still without its CR LF is left out, so "1,2\r\n3" gives just "1,2" and callers may
    // pass text cut off anywhere.
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The numbers of a comma-separated line of whole numbers; empty if any piece is not one.
std::vector<int> commaNumbers(const std::string& line) {
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        // After the last comma find gives npos; min turns that into the line's length, which marks
        // the last piece.
        const std::size_t comma = std::min(line.find(',', start), line.size());
        int value = 0;
        const char* first = line.data() + start;
        const char* last = line.data() + comma;
        const auto [end, error] = std::from_chars(first, last, value);
        // from_chars stops at the first character that does not fit, so "12x" leaves end short of
        // last. An empty piece fails too: in "1," the second round starts at the line's end and
        // finds nothing.
        if (first == last || error != std::errc() || end != last) return {};
        numbers.push_back(value);
        if (comma == line.size()) return numbers;
        start = comma + 1;
    }
}

TEST(SimCommandLine, HelpExplainsEveryDevice) {
    const SimRun run = runSimToEnd({"--help"});
    EXPECT_EQ(run.status, 0);
    // rfind from position 0 can match only at the very start, so this is a "begins with" check.
    EXPECT_EQ(run.out.rfind("Usage: corvane-sim", 0), 0u) << run.out;
    for (const char* device : {"echo", "modem", "sensor", "flood", "--rate"})
        EXPECT_NE(run.out.find(device), std::string::npos) << device;
}

TEST(SimCommandLine, RefusesBadArgumentsWithStatus2) {
    // In turn: no device, an unknown one, two at once, an unknown option, then a rate that is
    // missing, zero, negative, has a trailing letter, is empty or overflows, and last a rate given
    // to echo and modem.
    const std::vector<Args> cases = {
        {},
        {"teapot"},
        {"echo", "modem"},
        {"--verbose", "echo"},
        {"--rate"},
        {"--rate", "0", "sensor"},
        {"--rate", "-5", "flood"},
        {"--rate", "12x", "flood"},
        {"--rate=", "flood"},
        {"--rate", "99999999999999999999", "flood"},
        {"--rate", "5", "echo"},
        {"modem", "--rate=5"},
    };
    for (const Args& args : cases) {
        std::string shown;
        for (const auto& a : args)
            shown += "'" + a + "' ";
        const SimRun run = runSimToEnd(args);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_TRUE(run.out.empty()) << shown;
        EXPECT_EQ(run.err.rfind("corvane-sim: ", 0), 0u) << shown << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << shown;
    }
}

TEST(SimEcho, ReturnsEveryByteValueUnchanged) {
    SimProcess sim({"echo"});
    DeviceEnd device(sim.devicePath());
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    // The 256 values include NUL, CR, LF and control characters that a terminal in cooked mode
    // would act on or translate.
    EXPECT_EQ(device.exchange(all, all.size()), all);

    // More than the terminal buffers: the simulator must hold its answer back, not lose it.
    std::string bulk(300 * 1024, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (char& c : bulk)
        c = static_cast<char>(random());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both 300 KiB strings.
    EXPECT_TRUE(device.exchange(bulk, bulk.size()) == bulk);
    EXPECT_EQ(sim.stop(SIGTERM), 0);
}

TEST(SimEcho, SurvivesTheDeviceEndClosingAndReopening) {
    SimProcess sim({"echo"});
    for (int round = 0; round < 3; ++round) {
        {
            DeviceEnd device(sim.devicePath());
            // The NUL is added as a counted string because appending it as a literal would add
            // nothing.
            const std::string text = "round " + std::to_string(round) + std::string(1, '\0');
            EXPECT_EQ(device.exchange(text, text.size()), text);
        }
        // Nobody has the device open now: the simulator must wait, not spin on a hang-up.
        EXPECT_TRUE(sim.mostlyAsleep()) << "round " << round;
    }
    EXPECT_EQ(sim.stop(SIGTERM), 0);
}

TEST(SimModem, AnswersCommandLinesLikeAModem) {
    struct Step {
        const char* send;
        const char* answer;
    };
    // The order matters, as one process takes all steps and the echo setting carries over. ATE0 is
    // itself still echoed; after it the answers begin at "\r\n" until ATE1 or ATZ brings the echo
    // back. Backspaces edit the line: "ATX\b\bZ" leaves "AZ", an error, while "ATX\bZ" leaves
    // "ATZ". The LF in "AT Z\r\n" comes after the CR that ends the command, so its echo follows
    // the answer.
    const Step steps[] = {
        {"AT\r", "AT\r\r\nOK\r\n"},
        {"at\r", "at\r\r\nOK\r\n"},
        {"AT Z\r\n", "AT Z\r\r\nOK\r\n\n"},
        {"ATI\r", "ATI\r\r\nCorvane simulated modem\r\n\r\nOK\r\n"},
        {"ATX\b\bZ\r", "ATX\b\bZ\r\r\nERROR\r\n"},
        {"ATX\bZ\r", "ATX\bZ\r\r\nOK\r\n"},
        {"ATD123\r", "ATD123\r\r\nERROR\r\n"},
        {"hello\r", "hello\r\r\nERROR\r\n"},
        {"\r", "\r"},
        {"ATE0\r", "ATE0\r\r\nOK\r\n"},
        {"AT\r", "\r\nOK\r\n"},
        {"ATE2\r", "\r\nERROR\r\n"},
        {"ATI\r", "\r\nCorvane simulated modem\r\n\r\nOK\r\n"},
        {"ATE1\r", "\r\nOK\r\n"},
        {"AT\r", "AT\r\r\nOK\r\n"},
        {"ATE0\r", "ATE0\r\r\nOK\r\n"},
        {"ATZ\r", "\r\nOK\r\n"},
        {"AT\r", "AT\r\r\nOK\r\n"},
    };
    SimProcess sim({"modem"});
    DeviceEnd device(sim.devicePath());
    for (const Step& step : steps) {
        const std::string expected = step.answer;
        EXPECT_EQ(device.exchange(step.send, expected.size()), expected) << step.send;
    }
    EXPECT_EQ(sim.stop(SIGTERM), 0);
}

TEST(SimSensor, SendsLinesOfCommaSeparatedWholeNumbers) {
    SimProcess sim({"sensor", "--rate", "500"});
    DeviceEnd device(sim.devicePath());
    std::string received;
    // A read can end in the middle of a line, so the whole text is cut anew each time rather than
    // each piece on its own.
    while (crlfLines(received).size() < 40) {
        const std::string more = device.receive(1);
        ASSERT_FALSE(more.empty()) << "the sensor stopped sending";
        received += more;
    }
    const auto lines = crlfLines(received);
    std::vector<int> first;
    bool varies = false;
    for (const std::string& line : lines) {
        const std::vector<int> values = commaNumbers(line);
        ASSERT_GE(values.size(), 2u) << line;
        for (int v : values) {
            EXPECT_GE(v, 0) << line;
            EXPECT_LE(v, 255) << line;
        }
        // The first line sets the pattern: later ones must have as many values, and at least one
        // must differ from it.
        if (first.empty()) first = values;
        varies = varies || values != first;
        EXPECT_EQ(values.size(), first.size()) << line;
    }
    EXPECT_TRUE(varies) << "every line is the same";
    EXPECT_EQ(sim.stop(SIGTERM), 0);
}

TEST(SimFlood, SendsNumberedTextLines) {
    SimProcess sim({"flood", "--rate", "100000"});
    DeviceEnd device(sim.devicePath());
    const std::string received = device.receive(8 * 1024);
    const auto lines = crlfLines(received);
    ASSERT_GE(lines.size(), 10u) << received.size() << " bytes";
    for (const std::string& line : lines) {
        ASSERT_GT(line.size(), 9u) << line;
        // The first non-digit at index 8 means exactly eight leading digits; the size check above
        // leaves room for text after the character that follows them.
        EXPECT_EQ(line.find_first_not_of("0123456789"), 8u) << line;
        for (char c : line)
            EXPECT_TRUE(c >= ' ' && c <= '~') << line;
    }
    EXPECT_EQ(sim.stop(SIGTERM), 0);
}

// The parameter is the signal number to stop the simulator with.
class SimEnding : public testing::TestWithParam<int> {};

TEST_P(SimEnding, EndsCleanlyOnTheSignal) {
    for (const char* device : {"echo", "modem", "sensor", "flood"}) {
        SimProcess sim({device});
        // A process killed by the signal would give -1, so 0 shows that the simulator caught it
        // and exited by itself.
        EXPECT_EQ(sim.stop(GetParam()), 0) << device;
    }
}

INSTANTIATE_TEST_SUITE_P(IntAndTerm, SimEnding, testing::Values(SIGINT, SIGTERM));

} // namespace

} // namespace corvane
