#!/usr/bin/env bash
# Installs what is missing, builds Orvalog with the release preset (build-release/, tests off) and
# makes its Debian package, build-release/orvalog_<version>_<arch>.deb. Install it with:
#   sudo apt install ./<that file>
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake --preset release "${launcher[@]}" "$@" >/dev/null
cmake --build --preset release
rm -f build-release/orvalog_*.deb
(cd build-release && cpack -G DEB >/dev/null)
deb=$(ls build-release/orvalog_*.deb)
echo "Made $deb; install it with:  sudo apt install ./$deb"
