#!/bin/bash
# Builds and tests everything: the native core (AddressSanitizer and UBSan),
# the windows product (tests under Wine and Xvfb), the fuzz targets with a
# short smoke run, and the benchmarks. Exits non-zero on any failure.
# Usage: scripts/test.sh   (as root on a fresh Debian 12 machine)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TULVANE_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc)

DEPS_PREFIX=$("$ROOT/scripts/deps.sh" | tail -1)

step() { echo "=== $*"; }

configure() {
    local dir=$1; shift
    cmake -S "$ROOT" -B "$BUILD/$dir" -G Ninja "$@" >/dev/null
}

step "native build (sanitizers)"
configure native -DCMAKE_BUILD_TYPE=Debug -DTULVANE_SANITIZE=ON -DTULVANE_BENCH=OFF
cmake --build "$BUILD/native" -j "$JOBS"

step "windows build"
configure windows -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DCMAKE_PREFIX_PATH="$DEPS_PREFIX"
cmake --build "$BUILD/windows" -j "$JOBS"

step "benchmarks build"
configure bench -DCMAKE_BUILD_TYPE=Release -DTULVANE_SANITIZE=OFF -DTULVANE_BENCH=ON -DTULVANE_TESTS=OFF
cmake --build "$BUILD/bench" -j "$JOBS"

step "fuzz targets build"
CC=clang CXX=clang++ configure fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTULVANE_FUZZ=ON
cmake --build "$BUILD/fuzz" -j "$JOBS"

failed=0

step "native tests"
(cd "$BUILD/native" && ctest --output-on-failure -j "$JOBS") || failed=1

step "windows tests under Wine"
# One program at a time: the programs share one display, and a window of one
# would take the keyboard focus that another's test is checking.
(cd "$BUILD/windows" && "$ROOT/scripts/wine-env.sh" ctest --output-on-failure) || failed=1

step "fuzz smoke run"
"$ROOT/scripts/fuzz.sh" --smoke "$BUILD/fuzz" || failed=1

if [ "$failed" -ne 0 ]; then
    echo "=== FAILED"
    exit 1
fi
echo "=== all tests passed"
