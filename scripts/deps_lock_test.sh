#!/bin/bash
# Checks that two set-ups started together both finish: a second
# scripts/deps.sh, started while another holds the cache, waits for it, then
# takes the prefix the first built and leaves it whole. Needs the real cache
# built (the prefix's name is the versions' key). Exits non-zero on failure.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
real=$("$HERE/deps.sh" | tail -1)
cache=$(mktemp -d)
second=""
cleanup() {
    [ -n "$second" ] && kill -- -"$second" 2>/dev/null || true
    rm -rf "$cache"
}
trap cleanup EXIT
fail() { echo "deps lock: $*" >&2; exit 1; }

# The first set-up: the lock held and its prefix half built.
prefix="$cache/$(basename "$real")"
mkdir -p "$prefix"
touch "$prefix/half-built"
exec 9>"$cache/.lock"
flock 9

# In a session of its own, so that a failing run stops with its builds.
TULVANE_DEPS_CACHE=$cache setsid "$HERE/deps.sh" > "$cache/out" 2> "$cache/err" &
second=$!
for _ in $(seq 300); do
    grep -q "waiting for the set-up another run is doing" "$cache/err" && break
    kill -0 "$second" 2>/dev/null || break
    sleep 0.1
done
grep -q "waiting" "$cache/err" || fail "the second set-up did not wait for the first within 30 s; it said: $(head -3 "$cache/err")"
[ -e "$prefix/half-built" ] || fail "the second set-up deleted the first's prefix"

# The first finishes; the second takes its prefix.
cp "$real/.complete" "$prefix/.complete"
flock -u 9
status=0
wait "$second" || status=$?
second=""
[ "$status" -eq 0 ] || fail "the second set-up failed ($status): $(tail -3 "$cache/err")"
[ "$(tail -1 "$cache/out")" = "$prefix" ] || fail "the second set-up named $(tail -1 "$cache/out"), not $prefix"
[ -e "$prefix/half-built" ] || fail "the second set-up rebuilt the first's prefix"
echo "deps lock: a second set-up waited and took the first's prefix"
