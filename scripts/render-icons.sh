#!/usr/bin/env bash
# Renders the program's PNG icons (64 and 128 px, hicolor theme) from packaging/icons/orvalog.svg.
# The PNGs are kept in the repository: run this after changing the drawing (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 64 128; do
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio orvalog.svg -o "orvalog-$size.png"
done
