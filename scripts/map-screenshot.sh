#!/usr/bin/env bash
# Pictures of the main window's own map (no map key), drawn by the real web view on a private Xvfb
# under an Italian locale, run as an ordinary user (as root, as "nobody": the web engine refuses root):
#   scripts/map-screenshot.sh [build folder] [output folder]
# offline.png: no tile server (the outlines and the grid); tiles.png: tiles from a local tile server.
# Each picture must show the other station's subsquare and the path (the program checks its pixels).
# The tiles run also prints the median time from a new locator to the map drawn, of 20 locators.
set -euo pipefail
build=${1:-build}
out=${2:-$build/map-screenshots}
shot=$build/tests/orvalog_map_shot
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
[[ -x "$shot" ]] || { echo "no $shot: build the tests first"; exit 1; }
shot=$(realpath "$shot")
mkdir -p "$out"
out=$(realpath "$out")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
as_user=()
if [[ $(id -u) == 0 ]]; then
    chown nobody "$home" "$out"
    as_user=(runuser -u nobody --)
    if ! runuser -u nobody -- test -x "$shot"; then
        echo "SKIP: the user nobody cannot run $shot (a build folder private to root)"
        exit 77
    fi
fi
run() {
    "${as_user[@]}" env -u QTWEBENGINE_DISABLE_SANDBOX -u QTWEBENGINE_CHROMIUM_FLAGS -u QT_QPA_PLATFORM \
        HOME="$home" LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
        xvfb-run -a -s '-screen 0 1024x640x24' "$shot" --check "$@" 2> "$home/stderr" \
        || { cat "$home/stderr" >&2; return 1; }
}
run --out "$out/offline.png"
run --out "$out/tiles.png" --tiles --runs 20
