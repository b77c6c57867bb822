#!/usr/bin/env bash
# Configures and builds Orvalog with the dev preset (RelWithDebInfo, tests on) in build/, kept warm
# between runs; ORVALOG_BUILD_DIR names another folder. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(( $(nproc) > 2 ? $(nproc) : 2 ))
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
dir=${ORVALOG_BUILD_DIR:-build}
cmake --preset dev -B "$dir" "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
