#!/bin/bash
# Installs what both builds need and cross-builds the image libraries and
# GoogleTest for mingw-w64 into a prefix cached outside the clone, keyed by the
# source package versions. Idempotent: a second run costs seconds.
# Prints the prefix on its last line.
#   scripts/deps.sh            everything
#   scripts/deps.sh packages   the Debian packages alone (what the native
#                              build needs; scripts/test.sh builds it while
#                              the cross-build runs)
set -euo pipefail

CACHE_ROOT=${TULVANE_DEPS_CACHE:-/var/cache/tulvane-deps}
JOBS=$(nproc)
TRIPLE=x86_64-w64-mingw32
HERE=$(cd "$(dirname "$0")/.." && pwd)

log() { echo "deps: $*" >&2; }

APT_PACKAGES=(
    build-essential cmake ninja-build pkg-config dpkg-dev nasm clang
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
    wine wine64 fonts-wine fonts-liberation xvfb xauth fonts-wqy-microhei libfreetype-dev
    libjpeg62-turbo-dev libpng-dev libtiff-dev libopenjp2-7-dev zlib1g-dev
    googletest libgtest-dev libbenchmark-dev
    python3-pil python3-numpy python3-ephem imagemagick x11-utils zip
)

install_packages() {
    local missing=()
    for p in "${APT_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        log "installing ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    fi
}

ensure_deb_src() {
    if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null \
       && ! grep -rqsE "^Types:.*deb-src" /etc/apt/sources.list.d/ 2>/dev/null; then
        log "adding deb-src entries"
        local out=/etc/apt/sources.list.d/tulvane-deb-src.sources
        : > "$out"
        for f in /etc/apt/sources.list.d/*.sources; do
            [ "$f" = "$out" ] && continue
            grep -q "debian.org" "$f" || continue
            sed 's/^Types: deb$/Types: deb-src/' "$f" >> "$out"
            echo >> "$out"
        done
        if [ -f /etc/apt/sources.list ]; then
            grep -E '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
                > /etc/apt/sources.list.d/tulvane-deb-src.list || true
        fi
        apt-get update -qq
    fi
}

# The versions apt lists for a source package, newest first.
source_versions() {
    apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -rV | uniq
}

# Downloads and unpacks a source package into $2, trying listed versions
# newest first (the newest security version may be missing from the archive).
fetch_source() {
    local pkg=$1 dest=$2 v
    mkdir -p "$dest"
    for v in $(source_versions "$pkg"); do
        if (cd "$dest" && apt-get source -qq --download-only "$pkg=$v" >/dev/null 2>&1); then
            local dsc
            dsc=$(ls "$dest"/*.dsc | head -1)
            (cd "$dest" && dpkg-source --no-check -x "$(basename "$dsc")" src >/dev/null)
            echo "$v"
            return 0
        fi
        rm -f "$dest"/*
    done
    log "cannot download source of $pkg"
    return 1
}

cmake_cross() {
    local src=$1 build=$2; shift 2
    cmake -S "$src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$HERE/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
        "$@" >&2
    cmake --build "$build" -j "$JOBS" >&2
    cmake --install "$build" >&2
}

build_all() {
    local work
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN

    log "libjpeg-turbo"
    fetch_source libjpeg-turbo "$work/jpeg" >/dev/null
    cmake_cross "$work/jpeg/src" "$work/jpeg/build" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON

    log "libpng"
    fetch_source libpng1.6 "$work/png" >/dev/null
    cmake_cross "$work/png/src" "$work/png/build" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF

    log "libtiff"
    fetch_source tiff "$work/tiff" >/dev/null
    cmake_cross "$work/tiff/src" "$work/tiff/build" \
        -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dtiff-opengl=OFF -Dcxx=OFF \
        -Dwebp=OFF -Dzstd=OFF -Dlzma=OFF -Djbig=OFF -Dlerc=OFF -Dlibdeflate=OFF \
        -Djpeg=ON -Dzlib=ON -Dold-jpeg=OFF -Djpeg12=OFF -Dpixarlog=ON

    log "openjpeg"
    fetch_source openjpeg2 "$work/ojp" >/dev/null
    cmake_cross "$work/ojp/src" "$work/ojp/build" \
        -DBUILD_CODEC=OFF -DBUILD_TESTING=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_DOC=OFF

    log "googletest"
    cmake_cross /usr/src/googletest "$work/gtest" -Dgtest_disable_pthreads=OFF -DBUILD_GMOCK=OFF
}

# One set-up at a time: a second run waits for the first and then uses the
# prefix it built (without the lock it deleted the first's unfinished prefix
# and installs). The lock goes with this process, also when it fails.
mkdir -p "$CACHE_ROOT"
exec 9>"$CACHE_ROOT/.lock"
if ! flock -n 9; then
    log "waiting for the set-up another run is doing"
    flock 9
fi

install_packages
[ "${1:-}" = packages ] && exit 0
ensure_deb_src

KEY=""
for p in libjpeg-turbo libpng1.6 tiff openjpeg2; do
    KEY+="$p=$(source_versions "$p" | head -1);"
done
KEY+="googletest=$(dpkg-query -W -f='${Version}' googletest);"
KEY+="mingw=$($TRIPLE-g++-posix -dumpversion);"
# The build recipe is part of the key; the package list is not.
KEY+="recipe=$( (declare -f build_all cmake_cross fetch_source; cat "$HERE/cmake/mingw-w64.cmake") | sha256sum | cut -c1-12)"
PREFIX="$CACHE_ROOT/mingw-$(echo "$KEY" | sha256sum | cut -c1-16)"

if [ ! -f "$PREFIX/.complete" ]; then
    log "cross-building into $PREFIX ($KEY)"
    rm -rf "$PREFIX"
    mkdir -p "$PREFIX"
    build_all
    echo "$KEY" > "$PREFIX/.complete"
fi
echo "$PREFIX"
