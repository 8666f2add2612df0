#!/bin/sh
# Makes vyx-editor-win64.zip (at the repository root) from a Windows build and
# smoke-runs the unpacked zip under Wine.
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
#
# The smoke run uses the unpacked zip only, on a scratch copy of the example:
# vyx-config.exe show, set and get; vyx-editor.exe /ih (its note is found and
# dismissed with Return); two files given to it by Windows, with no standard
# error (the usage error is found in its box, exit status 2); the window (found
# by its title, which names the file once read; its outer rectangle and frame
# style as Windows reports them, read by tests/win/window_rect.exe of the
# build; then Save clicked, which writes the file and ends the program with
# status 0). The editor runs with the zip's own platform plugin, on Wine's
# X11 driver under Xvfb, so that the window is a real Windows window; a test hook or a time limit alone
# could not tell a shown window from a hung start. Each wait has a time limit
# that only a fault reaches. No Wine server of the prefix may be running
# already (scripts/wine-run.sh --stop): its services would have no display.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-win}" && pwd)
zip=$root/vyx-editor-win64.zip
wine_run=$root/scripts/wine-run.sh
triple=x86_64-w64-mingw32

fail() {
    echo "package-windows: $*" >&2
    exit 1
}
# "want" "got" "what": the same text, or the smoke run fails.
same() {
    [ "$1" = "$2" ] || fail "$3: expected \"$1\", got \"$2\""
}

# --- the files --------------------------------------------------------------------
qt_dir=$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$qt_dir" ] || fail "$build is not a Windows build with the editor (no Qt6_DIR)"
qt=$(cd "$qt_dir/../../.." && pwd)
editor=$build/app/vyx-editor.exe
config=$build/cli/vyx-config.exe
window_rect=$build/tests/win/window_rect.exe
{ [ -f "$editor" ] && [ -f "$config" ] && [ -f "$window_rect" ]; } || fail "build $build first"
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

# --- the smoke run, from the unpacked zip -------------------------------------------
# As a user runs it: the zip's own platform plugin and the system's fonts,
# whatever the test suites set.
unset WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR WINEQT_QPA_PLATFORM_PLUGIN_PATH WINEQT_PLUGIN_PATH
scratch=$(mktemp -d)
trap '"$wine_run" --stop; rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP
python3 -m zipfile -e "$zip" "$scratch/unpacked"
app=$scratch/unpacked
mkdir "$scratch/game"
cp "$root/examples/vyxConfig.xml" "$scratch/game/"
example=$root/examples/vyxConfig.xml

# The command line, with one Wine server for all of its runs (started first,
# so that no run's output is held open by Wine's services).
cli() { (cd "$scratch/game" && "$wine_run" "$app/vyx-config.exe" "$@"); }
"$wine_run" --start
same "vyx-config $version" "$(cli --version)" "vyx-config.exe --version"
cli show >"$scratch/show-before" || fail "vyx-config.exe show failed"
grep -qx 'friendlyIcon.fontSize=10' "$scratch/show-before" ||
    fail "vyx-config.exe show does not list friendlyIcon.fontSize=10"
if grep -q "$(printf '\r')" "$scratch/show-before"; then
    fail "vyx-config.exe show printed CR LF line ends"
fi
linux=$root/build-test/cli/vyx-config
if [ -x "$linux" ]; then
    (cd "$scratch/game" && "$linux" show) | cmp -s - "$scratch/show-before" ||
        fail "vyx-config.exe show differs from the Linux program's"
fi
cli set friendlyIcon.fontSize=14 || fail "vyx-config.exe set failed"
same 14 "$(cli get friendlyIcon.fontSize)" "friendlyIcon.fontSize after set"
cli show >"$scratch/show-after"
sed 's/^friendlyIcon\.fontSize=10$/friendlyIcon.fontSize=14/' "$scratch/show-before" |
    cmp -s - "$scratch/show-after" || fail "set changed more than friendlyIcon.fontSize"
# The file: the example with that one attribute changed, every line ended by CR LF.
python3 - "$example" "$scratch/game/vyxConfig.xml" <<'EOF' || fail "set wrote other bytes"
import sys
old = open(sys.argv[1], "rb").read()
new = open(sys.argv[2], "rb").read()
want = old.replace(b'<friendlyIcon showName="true" fontSize="10"',
                   b'<friendlyIcon showName="true" fontSize="14"', 1)
want = want if want.endswith(b"\r\n") else want + b"\r\n"
sys.exit(0 if new == want else 1)
EOF

"$wine_run" --stop

# The editor, on its own platform plugin under Xvfb. The Wine server starts
# inside, so that its services see the display.
cp "$example" "$scratch/game/vyxConfig.xml"
mkdir "$scratch/empty"
export APP="$app" GAME="$scratch/game" WINE_RUN="$wine_run" WINDOW_RECT="$window_rect"
status=$(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
    "$WINE_RUN" --start
    # Waits at most $1 seconds for a visible window whose title matches $2.
    window() { timeout "$1" xdotool search --sync --onlyvisible --name "$2" 2>/dev/null | head -n 1; }

    "$WINE_RUN" "$APP/vyx-editor.exe" /ih & editor=$!
    box=$(window 60 "^О программе\$")
    if [ -n "$box" ]; then
        xdotool windowfocus "$box"
        xdotool key Return
        timeout 30 sh -c "while kill -0 $editor 2>/dev/null; do sleep 0.1; done"
    fi
    kill "$editor" 2>/dev/null || true
    wait "$editor"; ih=$?
    [ -n "$box" ] || ih="no note"

    # Two files dropped on it: started by Windows without standard error, it
    # says the usage error in a box (titled by the program) and ends with 2.
    "$WINE_RUN" start /wait /unix "$APP/vyx-editor.exe" one.xml two.xml & editor=$!
    box=$(window 60 "^vyx-editor\$")
    if [ -n "$box" ]; then
        xdotool windowfocus "$box"
        xdotool key Return
        timeout 30 sh -c "while kill -0 $editor 2>/dev/null; do sleep 0.1; done"
    fi
    kill "$editor" 2>/dev/null || true
    wait "$editor"; usage=$?
    [ -n "$box" ] || usage="no box"

    cd "$GAME"
    "$WINE_RUN" "$APP/vyx-editor.exe" & editor=$!
    main=$(window 60 "^Редактор мода VYX  v")
    if [ -n "$main" ]; then
        # After the first pass (500 ms) the values are read and the title
        # names the file: Save writes them and 0.6 s later ends the program.
        # The X window is the client area.
        sleep 1.5
        title=$(xdotool getwindowname "$main")
        rect=$("$WINE_RUN" "$WINDOW_RECT" "Редактор мода VYX  v" | tr -d "\r")
        [ -z "$(window 1 "^Ошибка\$")" ] || title="an error box"
        xdotool mousemove --window "$main" 685 477 click 1
        timeout 30 sh -c "while kill -0 $editor 2>/dev/null; do sleep 0.1; done"
    fi
    kill "$editor" 2>/dev/null || true
    wait "$editor"; closed=$?
    [ -n "$main" ] || title="no window"
    "$WINE_RUN" --stop
    printf "%s|%s|%s|%s|%s\n" "$usage" "$ih" "$title" "$closed" "${rect:-no rectangle}"
' </dev/null 2>"$scratch/editor.log" | tail -n 1)
editor_same() {
    [ "$1" = "$2" ] || { cat "$scratch/editor.log" >&2; fail "$3: expected \"$1\", got \"$2\""; }
}
editor_same "2" "${status%%|*}" "vyx-editor.exe given two files by Windows (exit status)"
rest=${status#*|}
editor_same "0" "${rest%%|*}" "vyx-editor.exe /ih (exit status)"
rest=${rest#*|}
# Wine shows the Linux root as drive Z:.
editor_same "Редактор мода VYX  v$version — Z:$(printf '%s' "$scratch/game" | tr / '\\')\\vyxConfig.xml" \
    "${rest%%|*}" "vyx-editor.exe window title"
rest=${rest#*|}
editor_same "0" "${rest%%|*}" "vyx-editor.exe exit status after Save"
# A fixed single frame (no resizing, no maximise button), 915x535 outside,
# centred on the 1280x1024 screen.
editor_same "182 244 915 535 fixed nomaximize" "${rest#*|}" "vyx-editor.exe window rectangle"
python3 - "$example" "$scratch/game/vyxConfig.xml" <<'EOF' || fail "the editor's Save wrote other bytes"
import sys
old = open(sys.argv[1], "rb").read()
new = open(sys.argv[2], "rb").read()
sys.exit(0 if new == (old if old.endswith(b"\r\n") else old + b"\r\n") else 1)
EOF

size=$(stat -c %s "$zip")
echo "package-windows: $zip ($((size / 1024)) KiB, $(python3 -m zipfile -l "$zip" | tail -n +2 | wc -l) files): smoke run passed."
