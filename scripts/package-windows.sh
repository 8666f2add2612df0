#!/bin/sh
# Makes vyx-editor-win64.zip (at the repository root) from a Windows build;
# scripts/smoke-windows-zip.sh then runs the unpacked zip under Wine.
# Usage: scripts/package-windows.sh [BUILD_DIR]   (default: build-win)
#
# The zip holds the two programs, the Qt DLLs they import, the Windows
# platform plugin, Qt's Russian translation with the qt.conf that points Qt at
# it, README.txt (the players' text of packaging/windows/, in UTF-8 with a
# byte order mark and CR LF line ends, as Notepad reads it), LICENSE.txt and
# the LGPL (with the GPL it builds on) under which the Qt DLLs are shipped.
# The programs link the GCC runtime in, so no mingw-w64 DLL is needed; the
# script fails if any binary imports a DLL that is neither shipped nor part
# of Windows.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-win}" && pwd)
zip=$root/vyx-editor-win64.zip
triple=x86_64-w64-mingw32

fail() {
    echo "package-windows: $*" >&2
    exit 1
}

# --- the files --------------------------------------------------------------------
qt_dir=$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$qt_dir" ] || fail "$build is not a Windows build with the editor (no Qt6_DIR)"
qt=$(cd "$qt_dir/../../.." && pwd)
editor=$build/app/vyx-editor.exe
config=$build/cli/vyx-config.exe
{ [ -f "$editor" ] && [ -f "$config" ]; } || fail "build $build first"
# Qt's Russian translation, from the same Qt (scripts/build-qt-windows.sh puts it there).
qm=$qt/translations/qtbase_ru.qm
[ -f "$qm" ] || fail "$qm is missing: run scripts/build-qt-windows.sh"

stage=$build/package
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/translations" "$stage/licenses"
for f in "$editor" "$config" "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll"; do
    $triple-strip --strip-unneeded -o "$stage/$(basename "$f")" "$f"
done
$triple-strip --strip-unneeded -o "$stage/platforms/qwindows.dll" "$qt/plugins/platforms/qwindows.dll"
cp "$qm" "$stage/translations/"
# Relative paths are taken from the folder of qt.conf, that is the program's.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"
# Text files in Windows line ends, so that every editor there shows them;
# the players' text also starts with a BOM, without which older Notepads
# may read its Russian in the ANSI code page.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
{ printf '\357\273\277' && sed 's/\r*$/\r/' "$root/packaging/windows/README.txt"; } >"$stage/README.txt"
python3 - "$stage/README.txt" <<'EOF' || fail "README.txt is not UTF-8 with a BOM and CR LF line ends"
import sys
text = open(sys.argv[1], "rb").read()
body = text[3:].decode("utf-8")
sys.exit(0 if text.startswith(b"\xef\xbb\xbf") and body.endswith("\r\n")
         and "\n" not in body.replace("\r\n", "") else 1)
EOF
crlf "$root/LICENSE" "$stage/LICENSE.txt"
crlf /usr/share/common-licenses/LGPL-3 "$stage/licenses/Qt-LGPL-3.txt"
crlf /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.txt"

# Every DLL a binary imports is shipped or is one of Windows' own; a mingw-w64
# runtime DLL (libstdc++-6, libgcc_s_seh-1, libwinpthread-1) is neither.
for f in "$stage"/*.exe "$stage"/*.dll "$stage"/platforms/*.dll; do
    for dll in $($triple-objdump -p "$f" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
        case $dll in
        Qt6*.dll) [ -f "$stage/$dll" ] || fail "$(basename "$f") needs $dll, which is not shipped" ;;
        lib*.dll) fail "$(basename "$f") needs the mingw-w64 runtime DLL $dll" ;;
        esac
    done
done

# Both programs are 64-bit and carry their manifest and the project's version;
# the editor is a GUI program (no console window) with the program icon.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for exe in vyx-editor vyx-config; do
    f=$stage/$exe.exe
    $triple-objdump -f "$f" | grep -q 'file format pei-x86-64' || fail "$exe.exe is not 64-bit"
    for text in 'level="asInvoker"' '<longPathAware' 'PerMonitorV2'; do
        grep -qF "$text" "$f" || fail "$exe.exe has no manifest with $text"
    done
    $triple-windres -i "$f" -O rc | grep -q "VALUE \"FileVersion\", \"$version\"" ||
        fail "$exe.exe carries no version $version"
done
$triple-objdump -p "$stage/vyx-editor.exe" | grep -q 'Subsystem.*(Windows GUI)' ||
    fail "vyx-editor.exe is not a GUI program"
$triple-windres -i "$stage/vyx-editor.exe" -O rc | grep -q 'Name: "ICON0"' ||
    fail "vyx-editor.exe has no program icon"

# Sorted names and one fixed time: the same files give the same zip.
rm -f "$zip"
python3 - "$stage" "$zip" <<'EOF'
import os, sys, zipfile
top, out = sys.argv[1], sys.argv[2]
names = sorted(os.path.relpath(os.path.join(d, f), top)
               for d, _, files in os.walk(top) for f in files)
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in names:
        info = zipfile.ZipInfo(name.replace(os.sep, "/"), date_time=(2020, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        with open(os.path.join(top, name), "rb") as f:
            z.writestr(info, f.read(), compresslevel=9)
EOF

size=$(stat -c %s "$zip")
echo "package-windows: $zip ($((size / 1024)) KiB, $(python3 -m zipfile -l "$zip" | tail -n +2 | wc -l) files)."
