#!/bin/sh
# Builds the whole product for 64-bit Windows with warnings as errors and runs
# every test under Wine.
#
#   scripts/test-windows.sh [BUILD_DIR]     (default: build-win in the clone)
#
# The toolchain, Wine, and Qt and GoogleTest cross-built from Debian's sources
# come from scripts/build-qt-windows.sh, which installs what is missing and
# reuses its cache folder. The programs run in a Wine prefix of the build
# folder's own, where one Wine server stays up for the whole run.
# VYX_WIN_KILL_TRIALS sets the kill test's number of trials (300). The kill
# test and the full-disk rows are CTest tests of the build (ctest -L kill,
# -L faults), like every other.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-win}
start=$(date +%s)
say() { printf 'test-windows: %s\n' "$*" >&2; }

# Toolchain, Wine, Qt and GoogleTest for Windows (built once, then reused).
"$root/scripts/deps.sh" test # the build, and Xvfb and xdotool for the smoke run
prefixes=$("$root/scripts/build-qt-windows.sh")
say "Qt and GoogleTest: $prefixes"

# A Wine prefix of this build's own: another build's server is never ours to stop.
mkdir -p "$build"
export VYX_WINEPREFIX="$build/wine-prefix"

# RelWithDebInfo: GCC 12's -O3 gives a -Wrestrict false positive in libstdc++.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DVYX_WIN_PREFIXES="$prefixes" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYX_WERROR=ON \
    -DVYX_BENCH=OFF -DVYX_WIN_KILL_TRIALS="${VYX_WIN_KILL_TRIALS:-300}" >/dev/null
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
cmake --build "$build" --parallel "$jobs"

wine_run=$root/scripts/wine-run.sh
"$wine_run" --stop # a server an interrupted run left
"$wine_run" --start
trap '"$wine_run" --stop' EXIT
# Wine passes no QT_* variable on; the WINE prefix is dropped on the way in.
export WINEQT_QPA_PLATFORM=offscreen
# The window tests' fonts. A Windows system has Tahoma in its Fonts folder, a
# new Wine prefix does not: it gets Wine's own Tahoma there, the regular face
# only (the bold file of fonts-wine holds regular outlines; Qt emboldens the
# regular one, as on Linux). The program loads no font file on Windows.
# Qt's offscreen platform on Windows takes its fonts from one folder
# (QT_QPA_FONTDIR) instead of the system: it is pointed at the Fonts folder.
cp /usr/share/wine/fonts/tahoma.ttf "$VYX_WINEPREFIX/drive_c/windows/Fonts/"
export WINEQT_QPA_FONTDIR='C:\windows\Fonts'
# Wine now and then refuses to start a program at all (the test then ends at
# once with no output): a failing test is run once more, so that only a test
# that fails twice fails the run.
ctest --test-dir "$build" --output-on-failure -j4 --repeat until-pass:2

# vyx-config in a console: Wine gives a console that takes UTF-16 only on a
# display, so ctest skipped these; they run again on a virtual one, with a
# Wine server of their own.
"$wine_run" --stop
xvfb-run -a "$wine_run" "$build/tests/win/test_console_win.exe"

# The tests' saves keep backups in the Wine prefix's profile (Wine sets
# LOCALAPPDATA itself): they go with the run.
rm -rf "$VYX_WINEPREFIX"/drive_c/users/*/AppData/Local/vyx-editor

# vyx-editor-win64.zip at the clone's root, and its smoke run (with a Wine
# server of its own, on a display).
"$wine_run" --stop
"$root/scripts/package-windows.sh" "$build"
"$root/scripts/smoke-windows-zip.sh" "$build"

say "Windows build and tests passed in $(($(date +%s) - start)) s."
