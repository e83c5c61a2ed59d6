# Shared by scripts/run, scripts/test, .ci/run, bench/run-all.sh and fuzz/run.sh: install what is
# missing, then configure and build one preset of CMakePresets.json.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages [PACKAGE...]: the named Debian packages, or those of scripts/packages.
install_packages() {
    local wanted=("$@") missing=()
    if ((${#wanted[@]} == 0)); then
        while read -r pkg; do
            [[ -z "$pkg" || "$pkg" == \#* ]] && continue
            wanted+=("$pkg")
        done < "$top/scripts/packages"
    fi
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    ((${#missing[@]} == 0)) && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build PRESET [cmake configure options]: configures and builds that preset (dev: build/).
build() {
    local preset=$1
    shift
    (cd "$top" && cmake --preset "$preset" "$@" && cmake --build --preset "$preset" -j "$(nproc)")
}
