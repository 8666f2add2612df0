#!/bin/sh
# Kill test, short run: `vyx-config set` on a 16 MB file killed at random
# moments, and the truncate-and-write control that must tear the file.
# The full run is 500 trials: tests/kill/kill_test.py --trials 500 ...
# Usage: tests/kill/run-extra.sh BUILD_DIR [TRIALS]
set -eu
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vyx-kill-control.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/plain_write" "$root/bench/plain_write.c"
python3 "$root/tests/kill/kill_test.py" --cli "$build/cli/vyx-config" \
    --control "$work/plain_write" --reference "$root/examples/vyxConfig.xml" \
    --trials "${2:-60}"
