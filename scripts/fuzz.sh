#!/bin/bash
# Runs every fuzz target from its seed corpus (fuzz/seeds/<target>/ when
# present); findings are kept in the build folder.
#   scripts/fuzz.sh SECONDS [FUZZ_BUILD_DIR]   fuzz each target that long
#   scripts/fuzz.sh --smoke [FUZZ_BUILD_DIR]   the test run: every saved input
#                                              once, so the same tree always
#                                              runs the same inputs
# Pictures that claim huge sizes legitimately allocate up to the image
# library's memory guard, so the memory limit is generous.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--smoke" ]; then
    LIMIT=(-runs=0)
else
    LIMIT=(-max_total_time="${1:-60}")
fi
DIR=${2:-$ROOT/build/fuzz}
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
    if ! "$target" "${LIMIT[@]}" -rss_limit_mb=8192 -timeout=60 \
            -artifact_prefix="$DIR/findings/$name-" "$corpus" "${seeds[@]}" >"$DIR/$name.log" 2>&1; then
        echo "fuzz: $name FAILED (see $DIR/$name.log)"
        tail -30 "$DIR/$name.log"
        status=1
    fi
done
exit $status
