#!/usr/bin/env bash
# Runs every NAME.csc beside this file with corvane-script and NAME.py with Python 3, in
# turns, best of three wall times each, checks that both print the same result line and prints
# a table of both times and the ratio corvane/python. Builds nothing.
#
#   bench/script/compare.sh [CORVANE_SCRIPT]     # default: build/tools/corvane-script/corvane-script
#
# PYTHON names the Python 3 to compare with (default python3). The interpreter it starts is
# run directly, so a version manager's wrapper script does not add its own start-up time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runner=${1:-$root/build/tools/corvane-script/corvane-script}
rounds=3

if [[ ! -x "$runner" ]]; then
    echo "compare.sh: no corvane-script at $runner (build it, or give its path)" >&2
    exit 2
fi
python=$("${PYTHON:-python3}" -c 'import sys; print(sys.executable)')

out=$(mktemp)
trap 'rm -f "$out"' EXIT

# run PROGRAM FILE: prints the wall time in seconds, leaves the output in $out.
run() {
    local start end
    start=$(date +%s%N)
    if ! "$1" "$2" >"$out" 2>&1; then
        echo "compare.sh: $1 $2 failed:" >&2
        cat "$out" >&2
        return 1
    fi
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

min() { echo $(($1 < $2 ? $1 : $2)); }
seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

echo "corvane-script: $runner"
echo "python:         $python ($("$python" --version 2>&1))"
echo
printf '%-10s %12s %12s %16s\n' workload corvane/s python/s corvane/python

for script in "$here"/*.csc; do
    name=$(basename "$script" .csc)
    best_c=0 best_p=0
    for ((round = 0; round < rounds; ++round)); do
        t=$(run "$runner" "$script")
        result_c=$(tail -n 1 "$out")
        best_c=$((round == 0 ? t : $(min "$best_c" "$t")))
        t=$(run "$python" "$here/$name.py")
        result_p=$(tail -n 1 "$out")
        best_p=$((round == 0 ? t : $(min "$best_p" "$t")))
        if [[ "$result_c" != "$result_p" ]]; then
            echo "compare.sh: $name gives different results:" >&2
            echo "  corvane: $result_c" >&2
            echo "  python:  $result_p" >&2
            exit 1
        fi
    done
    ratio=$(awk -v c="$best_c" -v p="$best_p" 'BEGIN { printf "%.2f", c / (p > 0 ? p : 1) }')
    printf '%-10s %12s %12s %16s\n' "$name" "$(seconds "$best_c")" "$(seconds "$best_p")" "$ratio"
done

