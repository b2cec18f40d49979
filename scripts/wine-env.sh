#!/bin/bash
# Runs a command with a throw-away Wine prefix, a persistent wineserver and,
# when there is no DISPLAY, an Xvfb display of its own; everything it started
# is stopped on exit, also on failure. Usage: scripts/wine-env.sh COMMAND...
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export LANG=C.UTF-8
WINEPREFIX=$(mktemp -d /tmp/tulvane-wine.XXXXXX)
export WINEPREFIX
XVFB_PID=""

cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 140); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        break
    done
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || { echo "wine-env: Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
fi

# One persistent server for the whole run, so that each test program starts
# without paying Wine's start-up again.
wineserver -p
wineboot -i >/dev/null 2>&1
"$HERE/wine-settings.sh"
# Drive T: is an empty folder of the prefix, for tests that work on a whole
# drive's root.
mkdir -p "$WINEPREFIX/drive_t"
ln -sfn "$WINEPREFIX/drive_t" "$WINEPREFIX/dosdevices/t:"

"$@"
