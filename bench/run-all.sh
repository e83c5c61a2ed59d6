#!/usr/bin/env bash
# Builds the benchmarks and the program in Release and runs every benchmark once.
#
#   bench/run-all.sh [Google Benchmark options, e.g. --benchmark_repetitions=3]
#
# BUILD_DIR sets the build folder (default build-bench, apart from the everyday build/).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON
cmake --build "$build" -j2 --target corvane receive_bench receive_line_bench send_bench wait_bench

for bench in receive_bench receive_line_bench send_bench wait_bench; do
    echo "== $bench"
    "$build/bench/$bench" "$@"
done
echo "== idle-cpu.sh"
CORVANE_BIN="$build/src/app/corvane" "$root/bench/idle-cpu.sh"
