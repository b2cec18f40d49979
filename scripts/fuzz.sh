#!/bin/bash
# Runs every fuzz target for the given number of seconds from its seed corpus
# (fuzz/seeds/<target>/ when present); findings are kept in the build folder.
# Usage: scripts/fuzz.sh SECONDS [FUZZ_BUILD_DIR]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_EACH=${1:-60}
DIR=${2:-$ROOT/build/fuzz}
status=0
shopt -s nullglob
for target in "$DIR"/fuzz/*_fuzzer; do
    name=$(basename "$target")
    corpus="$DIR/corpus/$name"
    mkdir -p "$corpus" "$DIR/findings"
    seeds=()
    [ -d "$ROOT/fuzz/seeds/$name" ] && seeds=("$ROOT/fuzz/seeds/$name")
    echo "fuzz: $name for ${SECONDS_EACH}s"
    if ! "$target" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout=10 \
            -artifact_prefix="$DIR/findings/$name-" "$corpus" "${seeds[@]}" >"$DIR/$name.log" 2>&1; then
        echo "fuzz: $name FAILED (see $DIR/$name.log)"
        tail -30 "$DIR/$name.log"
        status=1
    fi
done
exit $status
