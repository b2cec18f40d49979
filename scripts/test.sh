#!/bin/bash
# Builds and tests everything: the native core (AddressSanitizer and UBSan),
# with the fuzz targets' saved inputs replayed and the benchmarks built
# there, the routines that run on several threads (ThreadSanitizer), and the
# windows product (tests under Wine and Xvfb), after a check that the test
# programs can compile in unity batches. Exits non-zero on any failure.
# Usage: scripts/test.sh   (as root on a fresh Debian 12 machine)
# scripts/busy-tests.sh runs the windows test programs of the build again as
# a slow, shared machine would (two cores, each with a busy loop beside).
#
# Every step prints its time, and a table of them closes the run. The steps
# overlap where one leaves cores idle: the cross-built dependencies build
# beside the native build; the windows build takes its host programs from the
# native build; and on a machine of four cores or more the thread sanitizer's
# build goes on at a lower priority beside the windows build, and the native
# tests beside the windows tests, which keep their cores first (with fewer
# cores they all come after). No test runs beside a build: at the lower
# priority a sanitizer test there got a tenth of a core and ran into its
# watchdog.
#
# The benchmarks are built in the sanitizer build, which only checks that
# they build (they measure in a release build: see bench/), and the fuzz
# targets are replayed there: on two cores each build of the whole core of
# its own cost a quarter of an hour. scripts/fuzz.sh builds the fuzzers.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TULVANE_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc)
# The fewest cores on which the native side goes on beside the windows side.
OVERLAP_CORES=4
LOGS=$BUILD/logs
TIMES=$LOGS/times
# The tests that passed only at their second attempt, each with its first
# failure.
RETRIED=$LOGS/retried
mkdir -p "$LOGS"
: > "$TIMES"
: > "$RETRIED"
START=$SECONDS

# Runs one step: prints its name, then its time, and records both.
step() {
    local name=$1 t0=$SECONDS status=0
    shift
    echo "=== $name"
    "$@" || status=$?
    local verdict=""
    [ "$status" -eq 0 ] || verdict="  FAILED"
    echo "=== $name: $((SECONDS - t0)) s$verdict"
    printf '%6d %6d  %s%s\n' "$((t0 - START))" "$((SECONDS - t0))" "$name" "$verdict" >> "$TIMES"
    return "$status"
}

# Runs a command in the background with the niceness given, its output kept
# in a log until it ends; `finish NAME` waits for it and prints the log.
declare -A PIDS
background() {
    local name=$1 niceness=$2
    shift 2
    (renice -n "$niceness" "$BASHPID" >/dev/null && "$@") > "$LOGS/$name.log" 2>&1 &
    PIDS[$name]=$!
}
finish() {
    local status=0
    wait "${PIDS[$1]}" || status=$?
    cat "$LOGS/$1.log"
    return "$status"
}

configure() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$BUILD/$dir" -G Ninja "$@" >/dev/null
}

cross_dependencies() {
    "$ROOT/scripts/deps.sh" > "$LOGS/deps-prefix"
}

native_build() {
    configure native -DCMAKE_BUILD_TYPE=Debug -DTULVANE_SANITIZE=ON -DTULVANE_BENCH=ON &&
        cmake --build "$BUILD/native" -j "$JOBS"
}

# The skin generator and the text table converter come from the native build.
windows_build() {
    configure windows -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DCMAKE_PREFIX_PATH="$(tail -1 "$LOGS/deps-prefix")" \
        -DTULVANE_HOST_BUILD="$BUILD/native" &&
        cmake --build "$BUILD/windows" -j "$JOBS"
}

windows_tests() {
    # Two streams side by side, each with its own prefix, server and display:
    # the end-to-end shards, and the other programs. Within a stream one
    # program at a time: programs on one display would take each other's
    # keyboard focus and pointer. A stream mostly waits on its windows (the
    # other programs took a quarter of two busy cores), so the two together
    # take little longer than the end-to-end shards alone. Every program but
    # the end-to-end one must pass at once.
    background e2e 0 e2e_tests
    local status=0
    (cd "$BUILD/windows" && "$ROOT/scripts/wine-env.sh" ctest --output-on-failure -E test_e2e) || status=$?
    finish e2e || status=1
    return "$status"
}

# The end-to-end shards, from their own folder of the build so that their
# test logs are their own. The shards that fail run once more in a fresh
# prefix and server, so that a run is not lost to what only the first
# attempt's Wine or display left behind (a program still running, its
# settings, a server that stopped answering). A shard that passes only then
# still names its first failure in the closing table: a flaky test shows on
# every run and is mended, not retried away.
e2e_tests() {
    cd "$BUILD/windows/tests/e2e" && { "$ROOT/scripts/wine-env.sh" ctest --output-on-failure || e2e_again; }
}

# The failed end-to-end shards again, in a fresh prefix; each that passes
# now goes to the closing table with the first line of its first failure.
e2e_again() {
    local failed_list=Testing/Temporary/LastTestsFailed.log
    cp Testing/Temporary/LastTest.log "$LOGS/e2e-first-attempt.log"
    local failed
    failed=$(cut -d: -f2 "$failed_list")
    echo "=== the failed test_e2e shards again, in a fresh prefix:" $failed
    local status=0
    "$ROOT/scripts/wine-env.sh" ctest --output-on-failure --rerun-failed || status=$?
    # The list now holds the shards that failed again.
    for shard in $failed; do
        [ "$status" -ne 0 ] && grep -qx "[0-9]*:$shard" "$failed_list" && continue
        echo "$shard: $(first_failure "$shard" "$LOGS/e2e-first-attempt.log")" >> "$RETRIED"
    done
    return "$status"
}

# The first line of a test's first failure in a ctest log: GoogleTest's
# "file:line: Failure" with the failing test's name, or the watchdog's line;
# the last line of the test's output when it has neither (a crash).
first_failure() {
    awk -v test="$1" '
        $0 ~ " Test: " test "$" { inside = 1; next }
        !inside { next }
        /^<end of output>/ { exit }
        /^watchdog: / && first == "" { first = $0 }
        /: Failure$/ && first == "" { first = $0; sub(/^.*\//, "", first) }
        /^\[  FAILED  \] / && name == "" { name = $4 }
        NF { last = $0 }
        END { print (name != "" ? name " at " : "") (first != "" ? first : last) }
    ' "$2"
}

native_tests() {
    (cd "$BUILD/native" && ctest --output-on-failure -j "$JOBS")
}

# Only the worker pool, the banded routines and their test program.
tsan_build() {
    configure tsan -DCMAKE_BUILD_TYPE=Debug -DTULVANE_THREAD_SANITIZE=ON -DTULVANE_BENCH=OFF &&
        cmake --build "$BUILD/tsan" -j "$JOBS"
}

tsan_tests() {
    (cd "$BUILD/tsan" && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure)
}

# The test programs compile in unity batches: no two sources of one program
# may define the same file-scope name (the checker's own cases first).
test_names_check() {
    local cases
    cases=$(/usr/bin/python3 "$ROOT/scripts/check_test_names_test.py" 2>&1) || { echo "$cases"; return 1; }
    /usr/bin/python3 "$ROOT/scripts/check_test_names.py"
}

# The committed lunar tables against an independent ephemeris (Debian's).
lunar_tables_check() {
    /usr/bin/python3 "$ROOT/scripts/check_lunar_tables.py"
}




# The thread sanitizer's build; when it builds it leaves a mark for its
# tests, which come after the other tests.
native_builds() {
    rm -f "$LOGS/built-tsan"
    step "thread sanitizer build" tsan_build && touch "$LOGS/built-tsan"
}

# The short checks after that build; a build that failed was reported.
native_checks() {
    local failed=0
    if [ -e "$LOGS/built-tsan" ]; then step "thread sanitizer tests" tsan_tests || failed=1; fi
    step "lunar tables against the ephemeris" lunar_tables_check || failed=1
    return "$failed"
}

report() {
    echo "=== step times in seconds (steps overlap: each starts at its offset)"
    echo " start   time  step"
    sort -n "$TIMES"
    if [ -s "$RETRIED" ]; then
        echo "=== passed only at the second attempt (the first failure of each):"
        cat "$RETRIED"
    fi
    echo "=== whole run: $((SECONDS - START)) s"
}

failed=0

step "Debian packages" "$ROOT/scripts/deps.sh" packages
step "test sources' names" test_names_check || { report; exit 1; }

background deps 0 step "cross-built dependencies" cross_dependencies
if ! step "native build (sanitizers)" native_build; then
    wait "${PIDS[deps]}" || true
    report
    exit 1
fi
if ! finish deps; then
    report
    exit 1
fi
step "two set-ups at once" "$ROOT/scripts/deps_lock_test.sh" || failed=1

# With few cores the native side at its lower priority would get next to no
# time beside the windows side (a busy two-core machine starved its
# sanitizer tests into their timeouts): there it runs after it instead.
if [ "$JOBS" -ge "$OVERLAP_CORES" ]; then
    background builds 10 native_builds
    if step "windows build" windows_build; then
        background tests 10 step "native tests" native_tests
        step "windows tests under Wine" windows_tests || failed=1
        finish tests || failed=1
    else
        failed=1
        step "native tests" native_tests || failed=1
    fi
    finish builds || failed=1
else
    if step "windows build" windows_build; then
        step "windows tests under Wine" windows_tests || failed=1
    else
        failed=1
    fi
    step "native tests" native_tests || failed=1
    native_builds || failed=1
fi
native_checks || failed=1

report
if [ "$failed" -ne 0 ]; then
    echo "=== FAILED"
    exit 1
fi
echo "=== all tests passed"
