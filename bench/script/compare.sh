#!/usr/bin/env bash
# Runs every NAME.csc beside this file with corvane-script, NAME.py with Python 3 and NAME.lua
# with Lua 5.4, in turns, best of three each, checks that all print the same result line and
# prints a table of CPU times, the ratios corvane/python and corvane/lua, and each side's peak
# memory (maximum resident set). Builds nothing.
#
#   bench/script/compare.sh [CORVANE_SCRIPT] [WORKLOAD...]
#       CORVANE_SCRIPT default: build/tools/corvane-script/corvane-script; WORKLOAD default: all
#
# PYTHON names the Python 3 to compare with (default python3), LUA the Lua 5.4 (default lua5.4;
# when there is none, the Lua columns show "-"), ROUNDS the runs per side (default 3). The
# interpreters are run directly, so a version manager's wrapper does not add its start-up time.
# Times are user plus system CPU time of the process, to the microsecond, which a busy shared
# machine disturbs less than wall time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runner=${1:-$root/build/tools/corvane-script/corvane-script}
shift || true
rounds=${ROUNDS:-3}

if [[ ! -x "$runner" ]]; then
    echo "compare.sh: no corvane-script at $runner (build it, or give its path)" >&2
    exit 2
fi
python=$("${PYTHON:-python3}" -c 'import sys; print(sys.executable)')
lua=$(command -v "${LUA:-lua5.4}" || true)

gnu_time=/usr/bin/time
if [[ ! -x "$gnu_time" ]]; then
    echo "compare.sh: needs GNU time at $gnu_time (Debian package time)" >&2
    exit 2
fi

out=$(mktemp)
trap 'rm -f "$out" "$out.usage" "$out.cpu"' EXIT

# measure PROGRAM FILE: prints "CPU_US PEAK_KB" of one run, leaves its output in $out. GNU time
# starts the program, so that the peak memory it reports is the program's own (a process
# started from a larger one, such as Python, counts that one's memory too); a small Python
# runner starts GNU time and takes the CPU time (user plus system) of both to the microsecond,
# where GNU time prints hundredths of a second.
measure() {
    "$python" -c '
import os, sys
out = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
actions = [(os.POSIX_SPAWN_DUP2, out, 1), (os.POSIX_SPAWN_DUP2, out, 2)]
pid = os.posix_spawn(sys.argv[2], sys.argv[2:], os.environ, file_actions=actions)
_, status, usage = os.wait4(pid, 0)
print(round((usage.ru_utime + usage.ru_stime) * 1e6))
sys.exit(0 if os.waitstatus_to_exitcode(status) == 0 else 1)' "$out" "$gnu_time" -f '%M' -o "$out.usage" "$@" >"$out.cpu" ||
        return 1
    echo "$(cat "$out.cpu") $(cat "$out.usage")"
}

# best NAME PROGRAM FILE: runs FILE, keeps the best CPU time and the peak memory of side NAME in
# best_NAME and peak_NAME, and its result line in result_NAME.
best() {
    local cpu peak
    if ! read -r cpu peak < <(measure "$2" "$3") || [[ -z "${cpu:-}" ]]; then
        echo "compare.sh: $2 $3 failed:" >&2
        cat "$out" >&2
        exit 1
    fi
    if ((round == 0)) || ((cpu < best_$1)); then printf -v "best_$1" '%d' "$cpu"; fi
    if ((round == 0)) || ((peak > peak_$1)); then printf -v "peak_$1" '%d' "$peak"; fi
    printf -v "result_$1" '%s' "$(tail -n 1 "$out")"
}

seconds() { awk -v us="$1" 'BEGIN { printf "%.3f", us / 1e6 }'; }
megabytes() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }'; }

echo "corvane-script: $runner"
echo "python:         $python ($("$python" --version 2>&1))"
echo "lua:            ${lua:-none} ${lua:+($("$lua" -v 2>&1 | cut -d' ' -f1-2))}"
echo "CPU seconds (best of $rounds), peak memory in MB"
echo
printf '%-11s %9s %9s %9s %9s %9s %8s %8s %8s\n' workload corvane python lua 'c/python' 'c/lua' 'MB c' 'MB py' 'MB lua'

if (($# > 0)); then names=("$@"); else names=(); for f in "$here"/*.csc; do names+=("$(basename "$f" .csc)"); done; fi
for name in "${names[@]}"; do
    for ((round = 0; round < rounds; ++round)); do
        best c "$runner" "$here/$name.csc"
        best p "$python" "$here/$name.py"
        if [[ "$result_c" != "$result_p" ]]; then
            echo "compare.sh: $name gives different results:" >&2
            echo "  corvane: $result_c" >&2
            echo "  python:  $result_p" >&2
            exit 1
        fi
        if [[ -n "$lua" ]]; then
            best l "$lua" "$here/$name.lua"
            if [[ "$result_c" != "$result_l" ]]; then
                echo "compare.sh: $name gives different results:" >&2
                echo "  corvane: $result_c" >&2
                echo "  lua:     $result_l" >&2
                exit 1
            fi
        fi
    done
    if [[ -n "$lua" ]]; then
        lua_s=$(seconds "$best_l") lua_ratio=$(ratio "$best_c" "$best_l") lua_mb=$(megabytes "$peak_l")
    else
        lua_s=- lua_ratio=- lua_mb=-
    fi
    printf '%-11s %9s %9s %9s %9s %9s %8s %8s %8s\n' "$name" "$(seconds "$best_c")" "$(seconds "$best_p")" \
        "$lua_s" "$(ratio "$best_c" "$best_p")" "$lua_ratio" "$(megabytes "$peak_c")" "$(megabytes "$peak_p")" \
        "$lua_mb"
done
