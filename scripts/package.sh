#!/bin/bash
# Builds the program folder (with the same set-up as scripts/run.sh) and
# writes it as a zip for Windows users: Tulvane.zip in the build folder, or
# the path given. Files the program writes into its folder while running are
# left out. Beside the program the zip holds tulvane-fonts.reg, the font
# settings a Wine prefix needs to show the program's Chinese texts (Windows
# has the fonts).
# Usage: scripts/package.sh [ZIP]   (as root on a fresh Debian 12 machine)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TULVANE_BUILD_DIR:-$ROOT/build}
ZIP=$(realpath -m "${1:-$BUILD/Tulvane.zip}")

PROGRAM_DIR=$("$ROOT/scripts/run.sh" --build-only | tail -1)
rm -f "$ZIP"
(cd "$PROGRAM_DIR" && zip -q -r -X "$ZIP" . -x qzsb.fcs qzversion.txt)
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
"$ROOT/scripts/wine-settings.sh" --reg "$settings/tulvane-fonts.reg"
(cd "$settings" && zip -q -X "$ZIP" tulvane-fonts.reg)
echo "$ZIP"
