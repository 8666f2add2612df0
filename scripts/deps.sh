#!/bin/sh
# Makes sure the Debian packages a task needs are installed.
# Usage: scripts/deps.sh build|test|package|windows
#   build    what building and running the programs needs (tests off)
#   test     that and the tests' and benchmarks' packages
#   package  that and what building, installing and checking the .deb needs
#   windows  what cross-building Qt and GoogleTest for Windows and running
#            the programs under Wine needs (scripts/build-qt-windows.sh)
# As root, missing packages are installed with apt-get; otherwise the one
# apt-get command to run is printed and the script fails.
set -eu

build="g++ cmake ninja-build qt6-base-dev libdtl-dev librsvg2-bin python3
fonts-wine fonts-dejavu-core fonts-liberation qt6-translations-l10n qt6-tools-dev
qt6-l10n-tools qt6-tools-dev-tools"
test="$build pkgconf libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
strace clang libclang-rt-14-dev libpugixml-dev libxml2-utils xvfb xauth
x11-utils xdotool hyperfine acl attr bindfs dosfstools fusefat"
package="$build dpkg-dev file desktop-file-utils appstream man-db groff-base
bash-completion xvfb xauth xdotool"
windows="g++-mingw-w64-x86-64-posix wine wine64 qt6-base-dev qt6-translations-l10n qt6-tools-dev
qt6-l10n-tools qt6-tools-dev-tools googletest
cmake ninja-build dpkg-dev xz-utils perl ca-certificates"

case "${1:-}" in
build) wanted=$build ;;
test) wanted=$test ;;
package) wanted=$package ;;
windows) wanted=$windows ;;
*) echo "usage: $0 build|test|package|windows" >&2; exit 2 ;;
esac

missing=""
for p in $wanted; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing"
    # Another apt-get (an unattended upgrade, a second build) may hold the lock.
    apt-get -o DPkg::Lock::Timeout=600 update -q
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
        --no-install-recommends $missing
else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 1
fi
