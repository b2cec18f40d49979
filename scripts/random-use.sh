#!/bin/bash
# Random use of the program for minutes over many seeds (not part of CI):
# the random_use driver of the windows build plays each seed's actions on
# the program over two photos, one of them large, and reports every crash or
# hang with the seed and the shortest action list found that reproduces it.
# It runs in a Wine prefix and display of its own, pinned to the cores given
# (two at most on a shared machine), with Wine's backtrace of a crash in the
# log: a crashing program is handed to the debugger, which prints it and
# ends the program.
# Usage: scripts/random-use.sh [--cores 2,3] [--minutes 30] [--seeds 1-1000]
#                              [--actions 200] [--size 6000x4000] [--lean] [--log]
#        scripts/random-use.sh --replay FILE   (a report's action list)
# The log goes to build/windows/random-use/<start time>.log and the terminal.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WINDOWS=${TULVANE_BUILD_DIR:-$ROOT/build}/windows
cores=0,1
args=()
while [ $# -gt 0 ]; do
    case $1 in
        --cores) cores=$2; shift 2 ;;
        --log | --lean) args+=("$1"); shift ;;
        --replay) args+=("$1" "$(realpath "$2")"); shift 2 ;;
        --minutes | --seeds | --actions | --size) args+=("$1" "$2"); shift 2 ;;
        *) echo "random-use: unknown option $1" >&2; exit 2 ;;
    esac
done
driver=$WINDOWS/tests/e2e/random_use.exe
[ -x "$driver" ] || [ -f "$driver" ] || { echo "random-use: build the random_use target first" >&2; exit 2; }
logs=$WINDOWS/random-use
mkdir -p "$logs"
log=$logs/$(date +%Y%m%d-%H%M%S).log

# Inside the prefix: the crash debugger set, then the driver.
play() {
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d 'winedbg --auto %ld %ld' \
        /f >/dev/null 2>&1
    TULVANE_PROGRAM_FOLDER=$WINDOWS/program wine "$driver" "$@"
}
export -f play
export WINDOWS driver
echo "random-use: log $log"
taskset -c "$cores" "$ROOT/scripts/wine-env.sh" bash -c 'play "$@"' play "${args[@]}" 2>&1 | tee "$log"
exit "${PIPESTATUS[0]}"
