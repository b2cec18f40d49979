#!/bin/bash
# Runs a command with a throw-away Wine prefix, a persistent wineserver and,
# when there is no DISPLAY, an Xvfb display of its own; everything it started
# is stopped on exit, also on failure. Usage: scripts/wine-env.sh COMMAND...
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
# Wine's own traces stay off unless asked for (WINEDEBUG=+menu ...).
export WINEDEBUG=${WINEDEBUG:--all}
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
    # Xvfb takes a free display number itself and writes it once it accepts
    # clients: two runs starting together never end up on one server (the
    # windows of both programs on one screen, and the server gone with the
    # run that started it).
    DISPLAY_FILE="$WINEPREFIX/display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$DISPLAY_FILE" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$DISPLAY_FILE" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || { echo "wine-env: Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
    [ -s "$DISPLAY_FILE" ] || { echo "wine-env: Xvfb named no display" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$DISPLAY_FILE")"
fi

# One persistent server for the whole run, so that each test program starts
# without paying Wine's start-up again.
wineserver -p
wineboot -i >/dev/null 2>&1
# A new prefix links the user's shell folders (Desktop, Documents, ...) to
# the machine's home folder, which every other process changes and two runs
# at once would share. The folder browser selects a folder by its path only
# when no folder on the path has changed its times between two reads (its
# entries carry them, access time included), and one run would delete
# another's copies. Each becomes a folder of the prefix's own, read once
# with its parent so that a test's first read moves no access time either.
for folder in "$WINEPREFIX"/drive_c/users/*/*; do
    [ -L "$folder" ] || continue
    rm "$folder"
    mkdir "$folder"
done
ls -a "$WINEPREFIX"/drive_c/users/*/ "$WINEPREFIX"/drive_c/users/*/*/ >/dev/null
"$HERE/wine-settings.sh" --tests
# Drive T: is an empty folder of the prefix, for tests that work on a whole
# drive's root.
mkdir -p "$WINEPREFIX/drive_t"
ln -sfn "$WINEPREFIX/drive_t" "$WINEPREFIX/dosdevices/t:"

"$@"
