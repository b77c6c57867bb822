#!/usr/bin/env bash
# Makes the Debian package of a build, unpacks it into a scratch root (dpkg -x) and checks it as a
# desktop and a user would find it: the menu entry validates and names the icon, the icons and the
# AppStream metainfo are where desktops and software centres look, the metainfo validates, the manual
# page is there, the program answers --version and --help without a display, the web engine, Qt
# Multimedia and Hamlib stay out of the program itself (only its modules, loaded when needed, link them),
# and the Access reader is installed beside the modules, the one piece that links MDB Tools.
# Usage: check-package.sh <build dir> <version> <AppStream id>. Ends with 77 (skipped) when a tool is
# missing; scripts/install-deps.sh --tests installs them all.
set -euo pipefail
build=$1 version=$2 app_id=$3

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli file readelf gzip; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh --tests installs it)"
        exit 77
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

arch=$(dpkg --print-architecture)
deb="$scratch/out/orvalog_${version}_${arch}.deb"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack could not make the package"
    exit 1
fi
[[ -f $deb ]] || { ls "$scratch/out"; echo "FAIL: no $deb"; exit 1; }
pass "made $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == orvalog ]] || fail "package name is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "package version is '$(field Version)', not $version"
depends=$(field Depends)
# dpkg-shlibdeps ran: the Qt libraries the program links to are declared, the plugins named besides.
for dep in libqt6widgets6 libqt6webenginewidgets6 libqt6multimedia6 libhamlib4 libsodium23 libmdb3 qt6-qpa-plugins libqt6sql6-sqlite; do
    [[ $depends == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
usr=$root/usr

program=$usr/bin/orvalog
[[ -x $program ]] || fail "no program at /usr/bin/orvalog"
module=$usr/lib/orvalog/orvalog_webengine.so
[[ -f $module ]] || fail "no web-engine module at /usr/lib/orvalog/orvalog_webengine.so"
audio=$usr/lib/orvalog/orvalog_audio.so
[[ -f $audio ]] || fail "no audio module at /usr/lib/orvalog/orvalog_audio.so"
hamlib=$usr/lib/orvalog/orvalog_hamlib.so
[[ -f $hamlib ]] || fail "no rig module at /usr/lib/orvalog/orvalog_hamlib.so"
reader=$usr/lib/orvalog/orvalog-access-reader
[[ -x $reader ]] || fail "no Access reader at /usr/lib/orvalog/orvalog-access-reader"

desktop=$usr/share/applications/orvalog.desktop
if [[ -f $desktop ]]; then
    desktop-file-validate "$desktop" && pass "orvalog.desktop validates" || fail "orvalog.desktop does not validate"
    grep -qx 'Name=Orvalog' "$desktop" || fail "desktop entry is not named Orvalog"
    grep -qx 'GenericName=Amateur radio logbook' "$desktop" || fail "desktop entry lacks its generic name"
    grep -qx 'Categories=HamRadio;Network;' "$desktop" || fail "desktop entry lacks its categories"
    grep -qx 'Icon=orvalog' "$desktop" || fail "desktop entry does not name the icon orvalog"
    grep -qx 'Exec=orvalog' "$desktop" || fail "desktop entry does not start orvalog"
else
    fail "no /usr/share/applications/orvalog.desktop"
fi

icons=$usr/share/icons/hicolor
for size in 64 128; do
    png=$icons/${size}x${size}/apps/orvalog.png
    if [[ -f $png ]]; then
        file "$png" | grep -q "PNG image data, $size x $size" && pass "${size}px icon" ||
            fail "$png is not a $size px PNG: $(file -b "$png")"
    else
        fail "no ${size}x${size} icon in the hicolor theme"
    fi
done
[[ -f $icons/scalable/apps/orvalog.svg ]] || fail "no scalable icon in the hicolor theme"

metainfo=$usr/share/metainfo/$app_id.metainfo.xml
if [[ -f $metainfo ]]; then
    appstreamcli validate --no-net "$metainfo" && pass "metainfo validates" || fail "metainfo does not validate"
    grep -q '<launchable type="desktop-id">orvalog.desktop</launchable>' "$metainfo" ||
        fail "metainfo does not launch orvalog.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo's release is not $version"
else
    fail "no /usr/share/metainfo/$app_id.metainfo.xml"
fi

man=$usr/share/man/man1/orvalog.1.gz
if [[ -f $man ]]; then
    gzip -dc "$man" | grep -q "^\.TH ORVALOG 1 .*\"Orvalog $version\"" && pass "manual page" ||
        fail "manual page does not carry version $version"
else
    fail "no manual page /usr/share/man/man1/orvalog.1.gz"
fi

if [[ -x $program ]]; then
    # No display at all: --version and --help answer before the window system is reached.
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version 2>&1) && rc=0 || rc=$?
    [[ $rc -eq 0 && $out == "Orvalog $version" ]] && pass "--version: $out" ||
        fail "--version gave '$out' (exit $rc), not 'Orvalog $version'"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help 2>&1) && rc=0 || rc=$?
    [[ $rc -eq 0 && $out == *"--version"* && $out == *"--help"* ]] && pass "--help" ||
        fail "--help gave '$out' (exit $rc)"

    # The start-up cost: the program itself never links the web engine nor Qt Multimedia; its modules do.
    needed=$(readelf -d "$program" | grep NEEDED || true)
    [[ $needed != *WebEngine* && $needed != *Quick* ]] && pass "program links no web engine" ||
        fail "the program links the web engine: $needed"
    [[ $needed != *Multimedia* && $needed != *pulse* ]] && pass "program links no sound libraries" ||
        fail "the program links the sound libraries: $needed"
    [[ $needed != *hamlib* ]] && pass "program links no Hamlib" || fail "the program links Hamlib: $needed"
    # MDB Tools, which a damaged Access file can crash, runs only in the reader's own process.
    [[ $needed != *libmdb* ]] && pass "program links no MDB Tools" || fail "the program links MDB Tools: $needed"
    [[ -f $audio ]] && { readelf -d "$audio" | grep NEEDED | grep -q Multimedia && pass "audio module links Qt Multimedia" ||
        fail "the audio module does not link Qt Multimedia"; }
    [[ -f $module ]] && { readelf -d "$module" | grep NEEDED | grep -q WebEngineWidgets && pass "module links the web engine" ||
        fail "the module does not link the web engine"; }
    [[ -f $hamlib ]] && { readelf -d "$hamlib" | grep NEEDED | grep -q hamlib && pass "rig module links Hamlib" ||
        fail "the rig module does not link Hamlib"; }
    if [[ -x $reader ]]; then
        readelf -d "$reader" | grep NEEDED | grep -q libmdb && pass "Access reader links MDB Tools" ||
            fail "the Access reader does not link MDB Tools"
        # As the program runs it: the list of tables of an Access file, in frames ending with End.
        fixture=$(dirname "$0")/../tests/core/data/access/datetest-jet4.mdb
        frames=$("$reader" 512 10 "$fixture" | od -An -c | tr -d ' \n')
        [[ $frames == F001* && $frames == *DateTestE* ]] && pass "Access reader lists a file's tables" ||
            fail "the Access reader gave '$frames' for $fixture"
    fi
fi

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed; package contents:"
    dpkg-deb --contents "$deb"
    exit 1
fi
echo "package checks passed"
