/*
 * Samples memory and CPU time from the kernel; the cost of a stretch is the difference between two
 * cpuSeconds() calls.
 */
#include "ProcessFigures.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace corvane {

double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The second field counts resident pages: 25600 pages of 4096 bytes give 100 MB. A failed
        // parse gives 0.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace corvane
