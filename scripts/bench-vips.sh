#!/bin/bash
# Times the routines that run in bands on the worker pool (bench_bands, one
# thread and all cores) and libvips' command line at its default concurrency
# on the same 6000 x 4000 photo, and prints one table in milliseconds.
# libvips' times include mapping its input file and writing its output file;
# the copy row gives that cost alone.
#
# Usage: scripts/bench-vips.sh NATIVE_BENCH_DIR [REPETITIONS]
#   NATIVE_BENCH_DIR  bench/ of a native build configured with
#                     -DCMAKE_BUILD_TYPE=Release -DTULVANE_SANITIZE=OFF -DTULVANE_BENCH=ON
#   REPETITIONS       runs of each, median taken (default 3)
# Needs the vips program (Debian libvips-tools).
set -euo pipefail

if [ $# -lt 1 ]; then
    sed -n '2,13p' "$0" >&2
    exit 2
fi
BENCH=$(cd "$1" && pwd)
REPS=${2:-3}
OUT=$(mktemp -d /tmp/bench-vips.XXXXXX)
trap 'rm -rf "$OUT"' EXIT

# Ours; the photo is written as a BMP on the way.
TULVANE_BENCH_PICTURE="$OUT/photo.bmp" "$BENCH/bench_bands" --benchmark_repetitions="$REPS" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv > "$OUT/ours.csv" 2>/dev/null
vips copy "$OUT/photo.bmp" "$OUT/photo.v"
# The half-covering layer of the composite rows (alpha 128) and the 3 x 3
# blur kernel of the Filter3x3 row.
vips bandjoin_const "$OUT/photo.v" "$OUT/layer.v" 128
printf '3 3 16 0\n1 2 1\n2 4 2\n1 2 1\n' > "$OUT/blur3.mat"

# Our benchmark's name, then the vips operation and its arguments. The
# median rows set our median colour of the window beside libvips' median of
# each channel; the warps and directional blurs have no row here.
ROWS=(
    "RotateLeft|rot IN OUT d270"
    "Rotate180|rot IN OUT d180"
    "Rotate17|similarity IN OUT --angle 17 --interpolate nearest"
    "ResampleArea_3000x2000|shrink IN OUT 2 2"
    "ResampleBicubic_3000x2000|resize IN OUT 0.5 --kernel cubic"
    "ResampleBicubic_9000x6000|resize IN OUT 1.5 --kernel cubic"
    "GaussianBlurRows_FullSize_r5|gaussblur IN OUT 2.5"
    "UnsharpMask_a100_r2|sharpen IN OUT"
    "Light|linear IN OUT 1.1 10 --uchar"
    "CountLevelsRgb|hist_find IN OUT"
    "HistogramEqualize|hist_equal IN OUT"
    "Histogram|hist_find IN OUT"
    "Negative|invert IN OUT"
    "GrayScale|colourspace IN OUT b-w"
    "Threshold|relational_const IN OUT more 128"
    "AlphaStrip|flatten LAYER OUT"
    "Filter3x3|conv IN OUT BLUR3 --precision integer"
    "Median3|rank IN OUT 3 3 4"
    "Median5|rank IN OUT 5 5 12"
    "AlphaComposite|composite2 IN LAYER OUT over"
    "BlendMultiply|composite2 IN LAYER OUT multiply"
    "copy (file costs only)|copy IN OUT"
)
for row in "${ROWS[@]}"; do
    name=${row%%|*}
    args=${row#*|}
    args=${args/IN/$OUT/photo.v}
    args=${args/OUT/$OUT/out.v}
    args=${args/LAYER/$OUT/layer.v}
    args=${args/BLUR3/$OUT/blur3.mat}
    for ((i = 0; i < REPS; i++)); do
        start=$(date +%s%N)
        # shellcheck disable=SC2086
        vips $args
        echo "$name,$((($(date +%s%N) - start) / 1000))" >> "$OUT/vips.csv"
        rm -f "$OUT/out.v"
    done
done

/usr/bin/python3 - "$OUT" <<'PY'
import csv, os, statistics, sys
out = sys.argv[1]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
ours = {}
lines = [l for l in open(os.path.join(out, "ours.csv")) if l.startswith(("name,", '"'))]
for r in csv.DictReader(lines):
    name = r["name"]
    if name.endswith("_median"):
        base, threads = name[len("BM_"):].split("/threads:")
        ours.setdefault(base, {})[int(threads.split("/")[0])] = float(r["real_time"]) * scale[r["time_unit"]]
vips = {}
for name, us in csv.reader(open(os.path.join(out, "vips.csv"))):
    vips.setdefault(name, []).append(int(us) / 1000.0)
print(f"{'routine':32} {'1 thread':>9} {'all cores':>10} {'ratio':>6} {'libvips':>9}")
for name, times in vips.items():
    mine = ours.get(name, {})
    one = mine.get(1)
    many = max(mine.items())[1] if mine else None
    fmt = lambda v: f"{v:9.1f}" if v is not None else f"{'':9}"
    ratio = f"{one / many:6.1f}" if one and many and len(mine) > 1 else f"{'':6}"
    print(f"{name:32} {fmt(one)} {fmt(many):>10} {ratio} {statistics.median(times):9.1f}")
PY
