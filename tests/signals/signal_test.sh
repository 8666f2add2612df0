#!/bin/sh
# Signal test on a file system without unnamed temporary files: a bindfs
# (FUSE) mount of a scratch folder. Skipped, with the reason, where FUSE cannot
# be mounted (no /dev/fuse, as in many containers).
# The full run is 40 trials per signal: tests/signals/signal_test.sh BUILD_DIR 40
# Usage: tests/signals/signal_test.sh BUILD_DIR [TRIALS_PER_SIGNAL] (ctest -L signals runs it)
set -eu
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vyx-signals.XXXXXX")
mounted=""
cleanup() {
    [ -n "$mounted" ] && { fusermount -u "$mounted" 2>/dev/null || umount "$mounted"; }
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/backing" "$work/fuse"
if ! command -v bindfs >/dev/null || ! bindfs "$work/backing" "$work/fuse" 2>"$work/err"; then
    echo "skip  signal test: no FUSE mount here ($(cat "$work/err" 2>/dev/null))"
    exit 0
fi
mounted="$work/fuse"
python3 "$root/tests/signals/signal_test.py" --cli "$build/cli/vyx-config" \
    --reference "$root/examples/vyxConfig.xml" --folder "$work/fuse" --trials "${2:-15}"
