#!/usr/bin/env bash
# Configures (once) and builds one CMake preset: debug, release or asan.
set -euo pipefail
preset=${1:?preset}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# CI clones into a new folder each time: a base directory makes ccache hits independent of it.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
# Sources built with a precompiled header are cached too: ccache then takes the header's
# defines and time stamps as they are.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Configured once, and again when the presets change (their cache variables apply on configure).
if [[ ! -f build/$preset/build.ninja || CMakePresets.json -nt build/$preset/CMakeCache.txt ]]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" "$@"
