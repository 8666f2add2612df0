#!/bin/sh
# Runs a Windows program under Wine with the project's own Wine prefix (kept in
# the cache folder, never ~/.wine) and Wine's own messages switched off.
# Usage: scripts/wine-run.sh [--dll-dir DIR]... PROGRAM.exe [ARGS...]
#        scripts/wine-run.sh --start | --stop
# Each --dll-dir (a Linux path, e.g. Qt's bin folder) is searched for DLLs.
# Wine passes no QT_* variable on to the program: set WINEQT_QPA_PLATFORM=offscreen
# (the WINE prefix is dropped on the way in).
# Before many runs (a test suite) call --start, and --stop after them: one Wine
# server and its services then stay up, and a run takes milliseconds instead
# of seconds. Do not start `wineserver -p` by hand instead: the services would
# then be started by the first program and inherit its output, and whoever
# reads that output (ctest) would wait for them for ever.
set -eu
cache=${VYX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vyx}
export WINEPREFIX="${VYX_WINEPREFIX:-$cache/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer dialogs when the prefix is created.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

dlls=""
while [ $# -gt 0 ] && [ "$1" = "--dll-dir" ]; do
    dir=$(printf '%s' "$2" | sed 's|/|\\|g')
    dlls="${dlls:+$dlls;}Z:$dir"
    shift 2
done
case "${1:-}" in
--start | --stop) action=$1 ;;
*) action=run ;;
esac
[ $# -gt 0 ] || { echo "usage: $0 [--dll-dir DIR]... PROGRAM.exe [ARGS...]" >&2; exit 2; }
[ -n "$dlls" ] && export WINEPATH="$dlls${WINEPATH:+;$WINEPATH}"

# The first run creates the prefix; parallel runs wait for it.
if [ ! -f "$WINEPREFIX/.vyx-ready" ]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.vyx-ready" ]; then
            wineboot --init >/dev/null 2>&1 && touch "$WINEPREFIX/.vyx-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
case $action in
--start)
    wineserver -p
    # Starts Wine's services now, with no terminal or pipe of ours open.
    wineboot </dev/null >/dev/null 2>&1
    ;;
--stop)
    wineserver -k 2>/dev/null || true
    # The server ends a moment later; a --start before that would keep it,
    # and with it the services of the old run (and their display, or none).
    wineserver -w 2>/dev/null || true
    ;;
*) exec wine "$@" ;;
esac
