#!/bin/sh
# The README's pictures of the window, one per language: docs/window.png
# (Russian) and docs/window-en.png (English), the editor on the bundled
# example in a virtual X server.
# Usage: scripts/screenshots.sh BUILD   (a build with the editor, e.g. build-test)
# Needs Xvfb, xdotool and ImageMagick's import (scripts/deps.sh test has them
# but import: apt-get install imagemagick).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
editor=$(cd "${1:?usage: $0 BUILD}" && pwd)/app/vyx-editor
[ -x "$editor" ] || { echo "screenshots: build the editor in $1 first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$scratch"' EXIT
cp "$root/examples/vyxConfig.xml" "$scratch/"
Xvfb :97 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY=:97 XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config"
sleep 1
for lang in ru en; do
    out=$root/docs/window.png
    [ "$lang" = ru ] || out=$root/docs/window-$lang.png
    "$editor" --lang=$lang "$scratch/vyxConfig.xml" &
    program=$!
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "screenshots: the window did not show" >&2; exit 1; }
    sleep 1 # the first pass and the paint after it
    import -window "$window" "$out"
    kill "$program"
    wait "$program" 2>/dev/null || true
    echo "screenshots: $out"
done
