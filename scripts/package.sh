#!/usr/bin/env bash
# Builds the release preset and the two Debian packages, vnd-server and vnd-desktop, into
# dist/ (or the folder given).
#   scripts/package.sh [OUTPUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/dist}")
cd "$root"
scripts/install-deps.sh
scripts/build.sh release --target vnd-server vnd-host vnd08600
mkdir -p "$out"
cpack --config build/release/CPackConfig.cmake -B "$out"
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
