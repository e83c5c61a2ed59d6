#pragma once

namespace corvane {

// Figures of this process for benchmarks that watch memory and CPU over a long run.

// Resident memory in MB (/proc/self/statm).
double residentMb();
// CPU time of the whole process in seconds (CLOCK_PROCESS_CPUTIME_ID).
double cpuSeconds();

} // namespace corvane
