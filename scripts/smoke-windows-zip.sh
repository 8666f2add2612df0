#!/bin/sh
# Smoke-runs vyx-editor-win64.zip (scripts/package-windows.sh makes it) under Wine.
# Usage: scripts/smoke-windows-zip.sh [BUILD_DIR]   (default: build-win; the
# zip is the one at the repository root, the version that of the build)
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
[ -f "$zip" ] || { echo "smoke-windows-zip: no $zip: run scripts/package-windows.sh" >&2; exit 1; }
window_rect=$build/tests/win/window_rect.exe
[ -f "$window_rect" ] || { echo "smoke-windows-zip: build $build first" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

me=smoke-windows-zip
. "$root/scripts/checks.sh"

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

    # Starts COMMAND, waits for its box titled TITLE and answers it with
    # Return: $answer is the exit status, or NO-BOX where no box came.
    answer() { # TITLE NO-BOX COMMAND...
        title=$1 none=$2
        shift 2
        "$WINE_RUN" "$@" & editor=$!
        box=$(window 60 "$title")
        if [ -n "$box" ]; then
            xdotool windowfocus "$box"
            xdotool key Return
            timeout 30 sh -c "while kill -0 $editor 2>/dev/null; do sleep 0.1; done"
        fi
        kill "$editor" 2>/dev/null || true
        wait "$editor"; answer=$?
        [ -n "$box" ] || answer=$none
    }

    # The language follows the desktop (Wine takes it from LANG): the note
    # in English, the window below in Russian.
    ih=$(export LANG=C.UTF-8 LC_ALL=C.UTF-8
        answer "^About\$" "no note" "$APP/vyx-editor.exe" /ih >/dev/null 2>&1
        echo "$answer")

    # Two files dropped on it: started by Windows without standard error, it
    # says the usage error in a box (titled by the program) and ends with 2.
    answer "^vyx-editor\$" "no box" start /wait /unix "$APP/vyx-editor.exe" one.xml two.xml
    usage=$answer

    cd "$GAME"
    # Where the host lacks the ru_RU locale, Wine gives X an ASCII WM_NAME
    # ("???"), which xdotool matches against: the window is found by the
    # ASCII part of its title, and the whole title read from _NET_WM_NAME.
    LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$WINE_RUN" "$APP/vyx-editor.exe" & editor=$!
    main=$(window 60 "VYX  v")
    if [ -n "$main" ]; then
        # After the first pass (500 ms) the values are read and the title
        # names the file: Save writes them and 0.6 s later ends the program.
        # The X window is the client area.
        sleep 1.5
        title=$(xdotool getwindowname "$main")
        rect=$("$WINE_RUN" "$WINDOW_RECT" "Редактор мода VYX  v" | tr -d "\r")
        for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            [ "$(xdotool getwindowname "$w")" != "Ошибка" ] || title="an error box"
        done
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

echo "smoke-windows-zip: $zip: smoke run passed."
