#!/usr/bin/env bash
# Fuzzes the script engine: installs clang when it is missing, builds the fuzz preset (script_fuzz
# in build-fuzz/ with clang and the sanitizers), seeds it with the conformance scripts and runs it
# for ten minutes on one core.
#
#   fuzz/run.sh [libFuzzer options]     # e.g. -max_total_time=3600; they follow the defaults
#
# Inputs that add coverage stay in build-fuzz/fuzz/corpus for the next run; crashes, hangs and
# running out of memory leave their input in build-fuzz/fuzz/findings/.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

# libclang-rt-dev holds libFuzzer and the sanitizer runtimes; clang only recommends it.
install_packages
install_packages clang libclang-rt-dev
build=$top/build-fuzz
(cd "$top" && cmake --preset fuzz && cmake --build --preset fuzz -j2)

work=$build/fuzz
mkdir -p "$work/corpus" "$work/seeds" "$work/findings"
# Cases in different folders may share a name; the folder keeps the seeds apart.
for script in "$top"/tests/scripts/*/*.csc; do
    cp "$script" "$work/seeds/$(basename "$(dirname "$script")")_$(basename "$script")"
done

exec "$build/fuzz/script_fuzz" -max_total_time=600 -max_len=2048 -timeout=10 -print_final_stats=1 \
    -dict="$top/fuzz/script.dict" -artifact_prefix="$work/findings/" "$@" "$work/corpus" "$work/seeds"
