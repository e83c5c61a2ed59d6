/*
 * Loads the script text under a size cap and lowers the process's address space limit. The two
 * functions share no state; both report failure through their return value, and the reader also
 * fills in a message.
 */
#include "ScriptFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

std::optional<std::string> readScriptFile(const char* path, std::string& error) {
    const auto systemError = [&] {
        // Uses errno, so it has to run straight after the failed call, before close() can change
        // it.
        error = std::string("cannot read ") + path + ": " + std::strerror(errno);
    };
    // Non-blocking, so that opening a pipe with no writer does not wait; a regular file ignores it.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        systemError();
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat info {};
    // Asks about the open descriptor and not the path, so the type and size belong to the very
    // file that is read.
    if (::fstat(fd, &info) != 0) {
        systemError();
    } else if (!S_ISREG(info.st_mode)) {
        error = std::string(path) + " is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxScriptBytes) {
        error = std::string(path) + " is larger than 64 MiB";
    } else {
        text.emplace();
        char buffer[65536];
        ssize_t n = 0;
        // The file may grow after fstat(), so the size is checked again here; the text can pass
        // the cap by at most one buffer, 65536 bytes, before the loop stops.
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text->size() <= kMaxScriptBytes)
            text->append(buffer, static_cast<std::size_t>(n));
        if (n < 0) {
            systemError();
            text.reset();
        } else if (text->size() > kMaxScriptBytes) {
            error = std::string(path) + " is larger than 64 MiB";
            text.reset();
        }
    }
    ::close(fd);
    return text;
}

bool limitAddressSpace(std::uint64_t mebibytes) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
    // Mebibytes to bytes: 1024 becomes 1073741824.
    const rlim_t wanted = static_cast<rlim_t>(mebibytes) << 20;
    // A limit that is already as low or lower stays and counts as success.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= wanted) return true;
    limit.rlim_cur = wanted;
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace corvane
