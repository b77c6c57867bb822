#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless, twice: in the ordinary build
# (preset dev, build/), then built with AddressSanitizer and UndefinedBehaviorSanitizer (preset asan,
# build-asan/), where any finding fails its test. Both runs replay the fuzz corpora (tests fuzz-<name>).
# Extra arguments go to both ctest runs (e.g. -R '^core').
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
scripts/build.sh -DORVALOG_BUILD_TESTS=ON
status=0
ctest --preset dev -j 2 "$@" || status=1

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake --preset asan "${launcher[@]}" >/dev/null
cmake --build build-asan -j 2
ctest --preset asan -j 2 "$@" || status=1
exit $status
