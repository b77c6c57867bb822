#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
scripts/build.sh -DORVALOG_BUILD_TESTS=ON
cd build
ctest --output-on-failure -j 2 "$@"
