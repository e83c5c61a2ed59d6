#!/usr/bin/env bash
# CPU used by the idle desktop program: starts corvane with a private settings folder, lets it
# settle, then reads its user and system clock ticks from /proc/PID/stat over a period and prints
# them as a percentage of one core.
#
#   bench/idle-cpu.sh [SECONDS]        (default 20)
#
# CORVANE_BIN names the program (default build/src/app/corvane). It runs under xvfb-run, or on
# the offscreen platform when xvfb-run is missing or QT_QPA_PLATFORM=offscreen is set.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${CORVANE_BIN:-$root/build/src/app/corvane}
seconds=${1:-20}
settle=3

if [[ ! -x $binary ]]; then
    echo "idle-cpu: $binary not found; build it first (or set CORVANE_BIN)" >&2
    exit 1
fi

config=$(mktemp -d)
launcher=""
pid=""
finish() {
    # SIGTERM ends the program as Quit does; the launcher (xvfb-run) then ends with it.
    [[ -n $pid ]] && kill -TERM "$pid" 2>/dev/null || true
    [[ -n $launcher ]] && wait "$launcher" 2>/dev/null || true
    rm -rf "$config"
}
trap finish EXIT

if [[ ${QT_QPA_PLATFORM:-} != offscreen ]] && command -v xvfb-run >/dev/null; then
    platform="xvfb"
    XDG_CONFIG_HOME=$config xvfb-run -a "$binary" >/dev/null 2>&1 &
    launcher=$!
    parent=$launcher
else
    platform="offscreen"
    XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen "$binary" >/dev/null 2>&1 &
    launcher=$!
    parent=$$
fi

# Our own corvane: the one whose parent we started, never another user's or helper's.
for _ in $(seq 100); do
    pid=$(pgrep -x -P "$parent" corvane || true)
    [[ -n $pid ]] && break
    sleep 0.1
done
if [[ -z $pid ]]; then
    echo "idle-cpu: corvane did not start" >&2
    exit 1
fi

# utime and stime are fields 14 and 15; the name field may hold blanks, so count after its ')'.
ticks() {
    local stat
    stat=$(</proc/"$pid"/stat)
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))
}

sleep "$settle"
start=$(ticks)
sleep "$seconds"
used=$(($(ticks) - start))
hz=$(getconf CLK_TCK)
awk -v used="$used" -v hz="$hz" -v s="$seconds" -v p="$platform" 'BEGIN {
    printf "corvane idle (%s): %d ticks of 1/%d s in %d s = %.2f%% of one core\n", p, used, hz, s, 100 * used / (hz * s)
}'
