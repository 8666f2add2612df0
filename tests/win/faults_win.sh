#!/bin/sh
# Save faults on Windows that need the host: a real full disk (a small tmpfs,
# mounted as root), met by the save through a new file and by the save in
# place (the file has a second name, a hard link). Each must exit 1 with the reason in the words vyx-config uses on
# Linux, leave the old bytes and nothing else in the folder.
#
# Usage: tests/win/faults_win.sh BUILD_DIR   (ctest -L faults in the Windows
# build runs it; VYX_WINEPREFIX names the prefix). Exit status 77: skipped.
set -u
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
wine_run=$root/scripts/wine-run.sh
# The rows fault the save itself; the backup it keeps first has tests of its own.
export VYX_NO_BACKUP=1

work=$(mktemp -d "${TMPDIR:-/tmp}/vyx-faults-win.XXXXXX")
disk=$work/disk
mkdir "$disk"
cleanup() {
    umount "$disk" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
pass() { echo "faults-win: ok: $1"; }
fail() { echo "faults-win: FAILED: $1: $2"; failed=1; }

if ! mount -t tmpfs -o size=256k,mode=0755 tmpfs "$disk" 2>/dev/null; then
    echo "faults-win: skipped: this machine does not allow mounting a tmpfs"
    exit 77
fi
dir=$disk/a

# Runs vyx-config.exe set with ARGS in $dir; $status and $work/err hold the outcome.
run() {
    "$wine_run" "$build/cli/vyx-config.exe" -C "Z:$dir" set "$@" </dev/null >/dev/null 2>"$work/err"
    status=$?
}

expect_kept() { # NAME BEFORE-COPY FILES
    if [ "$status" -eq 1 ] && cmp -s "$2" "$dir/vyxConfig.xml" &&
        grep -q "^vyx-config: The file vyxConfig.xml could not be saved: the disk is full (No space left on device); it was left as it was.\$" "$work/err" &&
        [ "$(ls -A "$dir" | sort | tr '\n' ' ')" = "$3" ]; then
        pass "$1 ($(cut -c13- "$work/err"))"
    else
        fail "$1" "exit $status, bytes $(cmp -s "$2" "$dir/vyxConfig.xml" && echo kept || echo changed), files: $(ls -A "$dir" | tr '\n' ' '), said: $(cat "$work/err")"
    fi
}

# A new file cannot be written whole on the full disk.
mkdir "$dir"
cp "$root/examples/vyxConfig.xml" "$dir/vyxConfig.xml"
dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null
run friendlyIcon.fontSize=14
expect_kept "a full disk" "$root/examples/vyxConfig.xml" "filler vyxConfig.xml "

# In place: a file with a second name, a few bytes short of a full page, whose
# longer text needs one page more.
rm -rf "$dir" && mkdir "$dir"
python3 - "$root/examples/vyxConfig.xml" "$work/padded.xml" <<'EOF'
import sys
ref = open(sys.argv[1], 'rb').read()
pad = 4096 - 8 - len(ref) - len(b'<!---->\r\n')
out = ref.replace(b'<config>\r\n', b'<config>\r\n<!--' + b' ' * pad + b'-->\r\n', 1)
open(sys.argv[2], 'wb').write(out)
EOF
cp "$work/padded.xml" "$dir/vyxConfig.xml"
ln "$dir/vyxConfig.xml" "$dir/second-name.xml"
dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null
run fpscrosshair.image=./images/a-much-longer-name-than-before.png
expect_kept "a full disk, written in place" "$work/padded.xml" \
    "filler second-name.xml vyxConfig.xml "

exit $failed
