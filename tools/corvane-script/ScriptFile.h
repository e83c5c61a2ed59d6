// The script file and the process limits of corvane-script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

// Larger than any script a person writes, small enough to read at once.
constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;

// The text of the script file `path`, or nothing with `error` set ("cannot read x: No such file
// or directory", "x is not a regular file", "x is larger than 64 MiB"). Only a regular file is
// read: a folder, a device such as /dev/zero or a pipe would fail or never end.
std::optional<std::string> readScriptFile(const char* path, std::string& error);

// Lowers the address space the process may use to `mebibytes` (never raises it), so that a
// runaway script runs out of memory instead of taking the machine. False when the system refused.
bool limitAddressSpace(std::uint64_t mebibytes);

} // namespace corvane
