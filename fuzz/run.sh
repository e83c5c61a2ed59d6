#!/usr/bin/env bash
# Fuzzes the script engine: builds script_fuzz in build-fuzz/ with clang and the sanitizers,
# seeds it with the conformance scripts and runs it for ten minutes on one core.
#
#   fuzz/run.sh [libFuzzer options]     # e.g. -max_total_time=3600; they follow the defaults
#
# BUILD_DIR sets the build folder. Inputs that add coverage stay in BUILD_DIR/fuzz/corpus for
# the next run; crashes, hangs and running out of memory leave their input in
# BUILD_DIR/fuzz/findings/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANE_FUZZ=ON -DCORVANE_SANITIZE=ON -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF
cmake --build "$build" -j2 --target script_fuzz

work=$build/fuzz
mkdir -p "$work/corpus" "$work/seeds" "$work/findings"
# Cases in different folders may share a name; the folder keeps the seeds apart.
for script in "$root"/tests/scripts/*/*.csc; do
    cp "$script" "$work/seeds/$(basename "$(dirname "$script")")_$(basename "$script")"
done

exec "$build/fuzz/script_fuzz" -max_total_time=600 -max_len=2048 -timeout=10 -print_final_stats=1 \
    -dict="$root/fuzz/script.dict" -artifact_prefix="$work/findings/" "$@" "$work/corpus" "$work/seeds"
