#!/bin/bash
# Runs the core benchmarks of the native build and of the windows build (under
# Wine) one after the other on the same machine, and prints one table of the
# median times side by side with their ratio.
#
# Usage: scripts/bench-compare.sh NATIVE_BENCH_DIR WINDOWS_BENCH_DIR [FILTER] [REPETITIONS]
#   NATIVE_BENCH_DIR   bench/ of a native build configured with
#                      -DCMAKE_BUILD_TYPE=Release -DTULVANE_SANITIZE=OFF -DTULVANE_BENCH=ON
#   WINDOWS_BENCH_DIR  bench/win/ of a windows build (its bench_*.exe)
#   FILTER             a benchmark name pattern (default: all)
#   REPETITIONS        runs of each benchmark, median taken (default 5)
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
if [ $# -lt 2 ]; then
    sed -n '2,12p' "$0" >&2
    exit 2
fi
NATIVE=$(cd "$1" && pwd)
WINDOWS=$(cd "$2" && pwd)
FILTER=${3:-.}
REPS=${4:-5}
PROGRAMS="bench_image bench_codecs bench_transform bench_filters bench_effects"

OUT=$(mktemp -d /tmp/bench-compare.XXXXXX)
trap 'rm -rf "$OUT"' EXIT

FLAGS=(--benchmark_filter="$FILTER" --benchmark_repetitions="$REPS")
for p in $PROGRAMS; do
    echo "native  $p" >&2
    "$NATIVE/$p" "${FLAGS[@]}" --benchmark_report_aggregates_only=true --benchmark_format=csv \
        > "$OUT/native-$p.csv" 2>/dev/null
done
# One Wine session for all programs: its start-up is paid once.
"$HERE/wine-env.sh" bash -c '
    for p in '"$PROGRAMS"'; do
        echo "windows $p" >&2
        wine "'"$WINDOWS"'/$p.exe" "$@" > "'"$OUT"'/windows-$p.csv" 2>/dev/null
    done' _ "${FLAGS[@]}"

# Median rows of both; times in milliseconds.
/usr/bin/python3 - "$OUT" $PROGRAMS <<'PY'
import csv, sys, os
out, programs = sys.argv[1], sys.argv[2:]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

def medians(path):
    rows = {}
    lines = [l for l in open(path) if l.startswith(("name,", '"'))]
    for r in csv.DictReader(lines):
        name = r["name"]
        if name.endswith("_median") and r.get("real_time"):
            rows[name[:-len("_median")]] = float(r["real_time"]) * scale[r["time_unit"]]
    return rows

print(f"{'benchmark':58} {'native ms':>10} {'wine ms':>10} {'wine/native':>11}")
for p in programs:
    n = medians(os.path.join(out, f"native-{p}.csv"))
    w = medians(os.path.join(out, f"windows-{p}.csv"))
    for name in list(n) + [k for k in w if k not in n]:
        a, b = n.get(name), w.get(name)
        ratio = f"{b / a:11.2f}" if a and b else f"{'-':>11}"
        fa = f"{a:10.1f}" if a is not None else f"{'-':>10}"
        fb = f"{b:10.1f}" if b is not None else f"{'-':>10}"
        print(f"{name:58} {fa} {fb} {ratio}")
PY
