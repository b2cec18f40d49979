#!/bin/bash
# Runs the windows test programs of a build as a slow, shared CI machine
# would: pinned to two cores with a busy loop on each of those cores, so that
# each program gets about half the CPU of an idle two-core machine. Each run
# goes through every program once, in one Wine prefix; a failed shard of the
# end-to-end program gets a second attempt in a fresh prefix, as in
# scripts/test.sh. Prints each program's time per run and exits non-zero
# when any program failed.
# Usage: scripts/busy-tests.sh [--cores 0,1] [--runs 3] [REGEX]
#   REGEX picks the programs (ctest -R); the default is every one.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WINDOWS=${TULVANE_BUILD_DIR:-$ROOT/build}/windows
cores=0,1
runs=1
filter=.
while [ $# -gt 0 ]; do
    case $1 in
        --cores) cores=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) filter=$1; shift ;;
    esac
done
# Runs of one build on other cores keep their logs apart.
LOGS=$WINDOWS/busy-logs/cores-${cores//,/-}
mkdir -p "$LOGS"

spinners=()
stop_spinners() { [ ${#spinners[@]} -eq 0 ] || { kill "${spinners[@]}" 2>/dev/null; wait "${spinners[@]}" 2>/dev/null; } || true; }
# An attempt runs in a process group of its own: stopping the run ends it
# whole (its test program, Wine and X server), not only the busy loops.
attempt_pid=""
stop_attempt() { [ -z "$attempt_pid" ] || kill -TERM -- "-$attempt_pid" 2>/dev/null || true; }
trap stop_spinners EXIT
trap 'stop_attempt; exit 130' INT TERM
for core in ${cores//,/ }; do
    taskset -c "$core" sh -c 'while :; do :; done' &
    spinners+=($!)
done

cd "$WINDOWS"
mapfile -t programs < <(ctest -N -R "$filter" | sed -n 's/^ *Test *#[0-9]*: *//p')
[ ${#programs[@]} -gt 0 ] || { echo "busy-tests: no test program matches $filter" >&2; exit 2; }

# One attempt of the named programs in a prefix of their own; each
# program's time and verdict go to the run's table.
attempt() {
    local run=$1 table=$2
    shift 2
    setsid taskset -c "$cores" "$ROOT/scripts/wine-env.sh" bash -c '
        run=$1 table=$2; shift 2
        failed=0
        for program in "$@"; do
            start=$SECONDS
            status=PASS
            ctest --output-on-failure -R "^$program\$" > "'"$LOGS"'/run$run-$program.log" 2>&1 || status=FAIL
            [ "$status" = PASS ] || failed=1
            echo "$program $status $((SECONDS - start))" | tee -a "$table"
        done
        exit $failed' attempt "$run" "$table" "$@" &
    attempt_pid=$!
    local status=0
    wait "$attempt_pid" || status=$?
    attempt_pid=""
    return "$status"
}

failed=0
tables=()
for run in $(seq "$runs"); do
    table=$LOGS/run$run.times
    : > "$table"
    tables+=("$table")
    attempt "$run" "$table" "${programs[@]}" || true
    # A failed end-to-end shard once more in a fresh prefix; any other
    # failure counts at once.
    again=()
    while read -r program status _; do
        [ "$status" = FAIL ] || continue
        case $program in
            test_e2e*) again+=("$program") ;;
            *) failed=1 ;;
        esac
    done < "$table"
    if [ ${#again[@]} -gt 0 ]; then
        echo "busy-tests: run $run: ${again[*]} again, in a fresh prefix"
        for program in "${again[@]}"; do
            cp "$LOGS/run$run-$program.log" "$LOGS/run$run-$program-first.log"
            sed -i "s/^$program FAIL /$program FAIL(first) /" "$table"
        done
        attempt "$run" "$table" "${again[@]}" || failed=1
    fi
    echo "busy-tests: run $run done"
done

echo "=== seconds per program, pinned to cores $cores with a busy loop on each"
printf '%-32s' program
for run in $(seq "$runs"); do printf '%14s' "run $run"; done
echo
for program in "${programs[@]}"; do
    printf '%-32s' "$program"
    for table in "${tables[@]}"; do
        printf '%14s' "$(awk -v p="$program" '$1 == p { printf "%s%s", sep, $3 ($2 == "PASS" ? "" : " " $2); sep = "+" }' "$table")"
    done
    echo
done
[ "$failed" -eq 0 ] && echo "=== every program passed" || echo "=== FAILED (logs in $LOGS)"
exit "$failed"
