#!/bin/bash
# Times the PNG writer on the 6000 x 4000 benchmark photo (bench_codecs: one
# thread and all cores, and libpng's own row writer on one thread, as the
# writer was before it deflated in slices) and Pillow's PNG save of the same
# pixels at its default level, and prints one table: the median time in
# milliseconds and the file's size. Pillow's time is of the save alone, the
# photo already read.
#
# Usage: scripts/bench-png.sh NATIVE_BENCH_DIR [REPETITIONS]
#   NATIVE_BENCH_DIR  bench/ of a native build configured with
#                     -DCMAKE_BUILD_TYPE=Release -DTULVANE_SANITIZE=OFF -DTULVANE_BENCH=ON
#   REPETITIONS       runs of each, median taken (default 3)
# Needs Pillow for /usr/bin/python3 (Debian python3-pil).
set -euo pipefail

if [ $# -lt 1 ]; then
    sed -n '2,13p' "$0" >&2
    exit 2
fi
BENCH=$(cd "$1" && pwd)
REPS=${2:-3}
OUT=$(mktemp -d /tmp/bench-png.XXXXXX)
trap 'rm -rf "$OUT"' EXIT

# Ours; the photo is written as a BMP on the way.
TULVANE_BENCH_PICTURE="$OUT/photo.bmp" "$BENCH/bench_codecs" --benchmark_filter='PngEncode' \
    --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true --benchmark_format=csv \
    > "$OUT/ours.csv" 2>/dev/null

/usr/bin/python3 - "$OUT" "$REPS" <<'PY'
import csv, io, os, statistics, sys, time
from PIL import Image
out, reps = sys.argv[1], int(sys.argv[2])
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
ours = {}
lines = [l for l in open(os.path.join(out, "ours.csv")) if l.startswith(("name,", '"'))]
# One run gives no aggregates; more give the median, taken over the runs.
for r in csv.DictReader(lines):
    name = r["name"][len("BM_"):].replace("/real_time", "")
    if name.endswith(("_mean", "_stddev", "_cv")):
        continue
    median = name.endswith("_median")
    name = name[:-len("_median")] if median else name
    if median or name not in ours:
        ours[name] = (float(r["real_time"]) * scale[r["time_unit"]], float(r["bytes"]))
rows = [(name, ms, size) for name, (ms, size) in ours.items()]
photo = Image.open(os.path.join(out, "photo.bmp"))
photo.load()
times = []
for _ in range(reps):
    buffer = io.BytesIO()
    start = time.perf_counter()
    photo.save(buffer, "PNG")
    times.append((time.perf_counter() - start) * 1000)
rows.append(("Pillow PNG save", statistics.median(times), float(len(buffer.getvalue()))))
print(f"{'encoder':40} {'ms':>9} {'bytes':>12}")
for name, ms, size in rows:
    print(f"{name:40} {ms:9.1f} {size:12.0f}")
PY
