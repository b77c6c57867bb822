#!/usr/bin/env bash
# Installs the Debian 12 packages Orvalog needs (and, with --tests, those its tests need).
# Idempotent: apt is not touched when everything is present.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config make
    qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
    qt6-tools-dev qt6-l10n-tools # the translations: Qt's Linguist tools (lupdate, lrelease) and their CMake
    libqt6sql6-sqlite libqt6sql6-mysql
    qt6-webengine-dev qt6-multimedia-dev
    qt6-declarative-dev # the tests run the map page's grid script in Qt's JavaScript engine (QJSEngine)
    libjs-leaflet # the map page draws with Leaflet, built into the program from this package's files
    libxlsxwriter-dev libsodium-dev mdbtools-dev
    libsqlite3-dev # the SQLite logbooks' case-folding "like" is registered through SQLite's own API
    libhamlib-dev # rig control: the radio read through Hamlib
    fonts-dejavu-core
    dpkg-dev file # scripts/package.sh: CPack finds the run-time dependencies with dpkg-shlibdeps and file
)
if [[ "${1:-}" == "--tests" ]]; then
    packages+=(xvfb xauth sqlite3 libbenchmark-dev
        time # bench_adif: GNU time tells a shell reference's own peak memory
        libreoffice-calc-nogui # Calc, headless: the spreadsheet tests read the workbooks back
        unzip # the spreadsheet tests read the workbooks' own XML too
        # Every test program runs a second time on a private MariaDB server (scripts/mariadb-test-server.sh).
        # The server and client programs alone: the full packages would also set up and start a system
        # database service, which the tests never use.
        mariadb-server-core mariadb-client-core
        libhamlib-utils # rigctld and rotctld serving Hamlib's dummy rig and rotator to the tests
        # The second test run and the fuzzers (scripts/fuzz.sh): clang with its AddressSanitizer,
        # UndefinedBehaviorSanitizer and libFuzzer runtimes, and llvm-symbolizer for readable reports.
        clang-14 libclang-rt-14-dev llvm-14
        libxcb1-dev # bench_startup watches the X server for the windows whose start it times
        # The package test validates the desktop entry and the AppStream metainfo of the package.
        desktop-file-utils appstream
        clang-format # the format test checks every source against .clang-format
        locales) # the file writers are tested under Italian and German desktops
fi

# The locales the writers' tests run under; made once, without touching the system's default.
make_locales() {
    local wanted=(it_IT.UTF-8 de_DE.UTF-8) missing_locales=() l
    for l in "${wanted[@]}"; do
        locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing_locales+=("$l")
    done
    [[ ${#missing_locales[@]} -eq 0 ]] && return 0
    local as_root=()
    [[ $(id -u) -ne 0 ]] && as_root=(sudo)
    for l in "${missing_locales[@]}"; do
        "${as_root[@]}" localedef -i "${l%%.*}" -c -f UTF-8 -A /usr/share/locale/locale.alias "$l" || true
    done
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    [[ "${1:-}" == "--tests" ]] && make_locales
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
[[ "${1:-}" == "--tests" ]] && make_locales
exit 0
