#!/bin/bash
# Builds the program and starts it under Wine with the photos given.
# With a DISPLAY the window opens there, in a Wine prefix kept for the user
# (~/.local/share/tulvane-wine, or $WINEPREFIX), which gets the font settings
# of scripts/wine-settings.sh once and nothing else. Without one the program runs
# on an Xvfb display of its own: once its main window has painted, a
# screenshot of the screen is saved, its path printed, and the program
# stopped.
# Usage: scripts/run.sh [PHOTO...]   (as root on a fresh Debian 12 machine)
#        scripts/run.sh --build-only  (prints the program folder)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TULVANE_BUILD_DIR:-$ROOT/build}
PROGRAM_DIR=$BUILD/windows/program
WAIT_SECONDS=120

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export LANG=C.UTF-8

build() {
    local prefix
    prefix=$("$ROOT/scripts/deps.sh" | tail -1)
    cmake -S "$ROOT" -B "$BUILD/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    cmake --build "$BUILD/windows" -j "$(nproc)" --target Tulvane program_folder >&2
}

# The photos as Windows paths of the current prefix.
windows_paths() {
    local p
    for p in "$@"; do
        [ -e "$p" ] || { echo "run: no such photo: $p" >&2; exit 1; }
        winepath -w "$(realpath "$p")"
    done
}

# A mapped top-level window of the program at least the size of a main
# window; the splash page is smaller.
main_window_shown() {
    local id size
    while read -r id size; do
        [ "${size%x*}" -ge 640 ] && [ "${size#*x}" -ge 400 ] || continue
        xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
    done < <(xwininfo -root -tree 2>/dev/null |
             awk '/\("tulvane.exe"/ { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, g, "+"); print $1, g[1] } }')
    return 1
}

# Runs inside scripts/wine-env.sh (its own prefix and Xvfb display).
capture() {
    local shot=$1; shift
    local photos=()
    mapfile -t photos < <(windows_paths "$@")
    wine "$PROGRAM_DIR/Tulvane.exe" "${photos[@]}" >/dev/null 2>&1 &
    local pid=$! waited=0
    until main_window_shown; do
        kill -0 "$pid" 2>/dev/null || { echo "run: the program ended before its window showed" >&2; exit 1; }
        [ "$waited" -lt $((WAIT_SECONDS * 2)) ] || { echo "run: no main window after ${WAIT_SECONDS} s" >&2; kill "$pid"; exit 1; }
        sleep 0.5
        waited=$((waited + 1))
    done
    # The window is mapped; give the photo and the bars a moment to paint.
    sleep 3
    import -window root "$shot"
    kill "$pid" 2>/dev/null || true
    echo "$shot"
}

case "${1:-}" in
--build-only)
    build
    echo "$PROGRAM_DIR"
    exit 0
    ;;
--capture)
    shift
    capture "$@"
    exit 0
    ;;
esac

build

if [ -n "${DISPLAY:-}" ]; then
    # The user's prefix gets only the font settings the program needs; the
    # tests' window, pointer and debugger settings stay in their own prefixes.
    export WINEPREFIX=${WINEPREFIX:-$HOME/.local/share/tulvane-wine}
    if [ ! -f "$WINEPREFIX/.tulvane-fonts" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        # An earlier run.sh wrote the tests' settings here too: Wine's own
        # come back.
        if [ -f "$WINEPREFIX/.tulvane-settings" ]; then
            "$ROOT/scripts/wine-settings.sh" --undo-tests
            rm "$WINEPREFIX/.tulvane-settings"
        fi
        "$ROOT/scripts/wine-settings.sh"
        touch "$WINEPREFIX/.tulvane-fonts"
    fi
    mapfile -t photos < <(windows_paths "$@")
    exec wine "$PROGRAM_DIR/Tulvane.exe" "${photos[@]}"
fi

mkdir -p "$BUILD/screenshots"
shot=$BUILD/screenshots/tulvane-$(date +%Y%m%d-%H%M%S).png
exec "$ROOT/scripts/wine-env.sh" "$0" --capture "$shot" "$@"
