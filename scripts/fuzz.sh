#!/bin/bash
# Runs every fuzz target from its seed corpus (fuzz/seeds/<target>/ when
# present); findings are kept in the build folder.
#   scripts/fuzz.sh SECONDS [FUZZ_BUILD_DIR]   fuzz each target that long
#   scripts/fuzz.sh --smoke [FUZZ_BUILD_DIR]   the test run: every saved input
#                                              once, so the same tree always
#                                              runs the same inputs
# A unit that takes longer than a second or touches more than 2 GB fails the
# run and is named: a small damaged file must cost a decoder little. The slow
# units found so far are among the seeds, so the smoke run replays them.
set -euo pipefail

# A unit's cost is weighed on one thread: on a loaded machine the worker
# pool's hand-overs only add noise to the one-second bound.
export TULVANE_THREADS=1

ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--smoke" ]; then
    LIMIT=(-runs=0)
else
    LIMIT=(-max_total_time="${1:-60}" -max_len=65536)
fi
DIR=${2:-$ROOT/build/fuzz}
# The fuzzers' own build (clang, libFuzzer), configured on first use.
if [ ! -f "$DIR/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTULVANE_FUZZ=ON >/dev/null
fi
cmake --build "$DIR" -j "$(nproc)" >/dev/null
status=0
shopt -s nullglob
for target in "$DIR"/fuzz/*_fuzzer; do
    name=$(basename "$target")
    corpus="$DIR/corpus/$name"
    rm -rf "$corpus"
    mkdir -p "$corpus" "$DIR/findings"
    seeds=()
    [ -d "$ROOT/fuzz/seeds/$name" ] && seeds=("$ROOT/fuzz/seeds/$name")
    echo "fuzz: $name ${LIMIT[*]}"
    if ! "$target" "${LIMIT[@]}" -rss_limit_mb=2048 -timeout=1 \
            -artifact_prefix="$DIR/findings/$name-" "$corpus" "${seeds[@]}" >"$DIR/$name.log" 2>&1; then
        echo "fuzz: $name FAILED (see $DIR/$name.log)"
        grep -q "ALARM: working on the last Unit" "$DIR/$name.log" && echo "fuzz: $name: a unit took over a second"
        grep -q "out-of-memory" "$DIR/$name.log" && echo "fuzz: $name: a unit took over 2 GB"
        grep -h -m1 "Test unit written to" "$DIR/$name.log" || true
        tail -30 "$DIR/$name.log"
        status=1
    fi
done
exit $status
