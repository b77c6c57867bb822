#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvalog on its default embedded logbook.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DORVALOG_BUILD_TESTS=OFF
exec build/src/orvalog "$@"
