#!/usr/bin/env bash
# Builds the bench preset (Release, in build-bench/, apart from the everyday build/) and runs
# every benchmark once.
#
#   bench/run-all.sh [Google Benchmark options, e.g. --benchmark_repetitions=3]
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

build=$top/build-bench
(cd "$top" && cmake --preset bench && cmake --build --preset bench -j2)

for bench in receive_bench receive_line_bench remote_log_bench send_bench wait_bench; do
    echo "== $bench"
    "$build/bench/$bench" "$@"
done
echo "== idle-cpu.sh"
CORVANE_BIN="$build/src/app/corvane" "$top/bench/idle-cpu.sh"
