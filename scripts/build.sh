#!/usr/bin/env bash
# Configures and builds Orvalog in build/ (kept warm between runs). Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(( $(nproc) > 2 ? $(nproc) : 2 ))
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "${ORVALOG_BUILD_DIR:-build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build "${ORVALOG_BUILD_DIR:-build}" -j "$jobs"
