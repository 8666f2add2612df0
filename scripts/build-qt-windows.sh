#!/bin/sh
# Cross-builds Qt (only what the editor needs) and GoogleTest for 64-bit Windows
# with mingw-w64, from Debian's own sources, into a cache folder outside the clone:
#   ${VYX_CACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/vyx}/qt-<version>-mingw64-<options hash>
#   ${VYX_CACHE_DIR:-...}/googletest-<version>-mingw64-<options hash>
# A prefix is complete when its stamp file exists (written last); complete
# prefixes are reused as they are.
#
# Usage: scripts/build-qt-windows.sh                 build what is missing, print the prefixes
#        scripts/build-qt-windows.sh --print-prefix  print the prefixes (;-separated, for
#                                                   -DVYX_WIN_PREFIXES=...) or fail if not built
#
# Qt's source is fetched with apt-get through a private sources list (deb-src
# twins of the machine's deb entries) and private state folders; the machine's
# own apt configuration and package lists stay untouched. Debian's Linux Qt
# (qt6-base-dev, the same version) provides moc, rcc and uic.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${VYX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vyx}
toolchain=$root/cmake/mingw-w64.cmake
stamp=.vyx-complete
jobs=$(nproc)

mode=build
case "${1:-}" in
"") ;;
--print-prefix) mode=print ;;
*) echo "usage: $0 [--print-prefix]" >&2; exit 2 ;;
esac

say() { printf '%s\n' "$*" >&2; }
die() { say "build-qt-windows: $*"; exit 1; }

# --- packages -------------------------------------------------------------------
# Standard output is the prefixes: what deps.sh says goes to standard error.
[ "$mode" = build ] && "$root/scripts/deps.sh" windows >&2
version_of() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null; }

# --- cache keys -----------------------------------------------------------------
qt_deb=$(version_of qt6-base-dev) || true
gtest_deb=$(version_of googletest) || true
gcc_deb=$(version_of g++-mingw-w64-x86-64-posix) || true
if [ -z "$qt_deb" ] || [ -z "$gtest_deb" ] || [ -z "$gcc_deb" ]; then
    die "qt6-base-dev, googletest or g++-mingw-w64-x86-64-posix is not installed; run $0 first"
fi
qt_version=${qt_deb%%[+-]*}
gtest_version=${gtest_deb%%[+-]*}

# Only what the editor and its tests need: Core, Gui, Widgets, Test and the
# windows and offscreen platform plugins (the tests run on offscreen; minimal
# has no switch). OpenGL stays at its default (loaded at run time) and so do
# Direct2D and DirectWrite: switching them off breaks the windows platform
# plugin in 6.4; Direct2D 1.1 only adds the direct2d plugin, a second build
# of the windows one. No image format plugins (the zip ships none: the
# editor reads PNG, which is built in), no style plugin (the editor draws
# with Fusion), no QGraphicsView, QMdiArea or QCalendarWidget. Debian's
# source has no wintab headers: no tablet events.
qt_options="-DCMAKE_BUILD_TYPE=Release
-DQT_HOST_PATH=/usr
-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
-DQT_BUILD_EXAMPLES=OFF
-DQT_BUILD_TESTS=OFF
-DQT_BUILD_BENCHMARKS=OFF
-DQT_BUILD_MANUAL_TESTS=OFF
-DFEATURE_tabletevent=OFF
-DFEATURE_sql=OFF
-DFEATURE_network=OFF
-DFEATURE_dbus=OFF
-DFEATURE_printsupport=OFF
-DFEATURE_concurrent=OFF
-DFEATURE_xml=OFF
-DFEATURE_vulkan=OFF
-DFEATURE_direct2d1_1=OFF
-DFEATURE_jpeg=OFF
-DFEATURE_gif=OFF
-DFEATURE_ico=OFF
-DFEATURE_style_windowsvista=OFF
-DFEATURE_graphicsview=OFF
-DFEATURE_mdiarea=OFF
-DFEATURE_calendarwidget=OFF
-DFEATURE_system_zlib=OFF
-DFEATURE_system_pcre2=OFF
-DFEATURE_system_png=OFF
-DFEATURE_system_jpeg=OFF
-DFEATURE_system_freetype=OFF
-DFEATURE_system_harfbuzz=OFF"
gtest_options="-DCMAKE_BUILD_TYPE=Release
-DBUILD_GMOCK=ON
-DINSTALL_GTEST=ON"
# The runtime linking of the toolchain file is part of the binaries' ABI: name it
# here so that a change of it gives new cache folders.
abi="gcc=$gcc_deb runtime=static"

key() { printf '%s\n%s\n' "$abi" "$*" | sha256sum | cut -c1-10; }
qt_prefix=$cache/qt-$qt_version-mingw64-$(key "$qt_deb" "$qt_options")
gtest_prefix=$cache/googletest-$gtest_version-mingw64-$(key "$gtest_deb" "$gtest_options")

if [ "$mode" = print ]; then
    for p in "$qt_prefix" "$gtest_prefix"; do
        [ -f "$p/$stamp" ] || die "$p is not built yet; run $0"
    done
    printf '%s;%s\n' "$qt_prefix" "$gtest_prefix"
    exit 0
fi

mkdir -p "$cache/logs" "$cache/build" "$cache/src"

# --- Qt's source through a private sources list -----------------------------------
fetch_qt_source() {
    apt_dir=$cache/apt
    rm -rf "$apt_dir/parts"
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/parts/from-lists.list"
    done
    set -- -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts" \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
        -o Debug::NoLocking=1
    [ "$(id -u)" -eq 0 ] && set -- "$@" -o APT::Sandbox::User=root
    say "Qt $qt_version: fetching Debian's qt6-base $qt_deb source"
    # A failing third-party entry need not stop us: what counts is the source below.
    apt-get "$@" -q update >"$cache/logs/apt-source.log" 2>&1 || true
    (cd "$cache/src" && apt-get "$@" -q source --download-only "qt6-base=$qt_deb") \
        >>"$cache/logs/apt-source.log" 2>&1 ||
        die "could not fetch the qt6-base $qt_deb source; see $cache/logs/apt-source.log"
}

build_qt() {
    src=$cache/src/qt6-base-$qt_deb
    dsc=$cache/src/qt6-base_$(printf '%s' "$qt_deb" | sed 's/^[0-9]*://').dsc
    [ -f "$dsc" ] || fetch_qt_source
    log=$cache/logs/$(basename "$qt_prefix").log
    build=$cache/build/$(basename "$qt_prefix")
    rm -rf "$src" "$build" "$qt_prefix"
    dpkg-source --no-check -x "$dsc" "$src" >"$log" 2>&1 || die "unpacking failed; see $log"
    start=$(date +%s)
    say "Qt $qt_version: configuring and building with $jobs jobs (log: $log)"
    # shellcheck disable=SC2086 # the options are one word each
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" $qt_options >>"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; die "configuring Qt failed; see $log"; }
    cmake --build "$build" --parallel "$jobs" >>"$log" 2>&1 ||
        { grep -m 10 -E 'error:|undefined reference|^FAILED' "$log" | cut -c1-300 >&2 || true; die "building Qt failed; see $log"; }
    cmake --install "$build" >>"$log" 2>&1 || die "installing Qt failed; see $log"
    printf 'qt6-base %s\n%s\n%s\n' "$qt_deb" "$abi" "$qt_options" >"$qt_prefix/$stamp"
    rm -rf "$src" "$build"
    say "Qt $qt_version: built in $(($(date +%s) - start)) s"
}

build_gtest() {
    log=$cache/logs/$(basename "$gtest_prefix").log
    build=$cache/build/$(basename "$gtest_prefix")
    rm -rf "$build" "$gtest_prefix"
    say "GoogleTest $gtest_version: building (log: $log)"
    # shellcheck disable=SC2086
    { cmake -S /usr/src/googletest -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$gtest_prefix" $gtest_options &&
        cmake --build "$build" --parallel "$jobs" &&
        cmake --install "$build"; } >"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; die "building GoogleTest failed; see $log"; }
    printf 'googletest %s\n%s\n%s\n' "$gtest_deb" "$abi" "$gtest_options" >"$gtest_prefix/$stamp"
    rm -rf "$build"
}

[ -f "$qt_prefix/$stamp" ] || build_qt
[ -f "$gtest_prefix/$stamp" ] || build_gtest
# Qt's translations where its DLLs look for them (<prefix>/translations), as
# an official Qt install has them: Debian's qtbase_*.qm of the same version
# (qt6-translations-l10n; a .qm file is the same on every platform).
if [ ! -d "$qt_prefix/translations" ]; then
    rm -rf "$qt_prefix/translations.new"
    mkdir "$qt_prefix/translations.new"
    cp /usr/share/qt6/translations/qtbase_*.qm "$qt_prefix/translations.new/"
    mv "$qt_prefix/translations.new" "$qt_prefix/translations"
fi
printf '%s;%s\n' "$qt_prefix" "$gtest_prefix"
