#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

// One simulated device: it answers what it receives and may send on its own at a steady rate.
class Device {
public:
    virtual ~Device() = default;
    // Appends the answer to `received` to `out`; a device that only sends ignores it.
    virtual void answer(std::string_view /*received*/, std::string& /*out*/) {}
    // Units (lines or bytes) per second the device sends on its own; 0 if it only answers.
    virtual double rate() const { return 0; }
    // Appends the next unit it sends on its own.
    virtual void produce(std::string& /*out*/) {}
};

bool isDeviceName(std::string_view name);
bool deviceHasRate(std::string_view name);
// The device of that name; `rate` 0 takes its default.
std::unique_ptr<Device> makeDevice(std::string_view name, long rate);

} // namespace corvane
