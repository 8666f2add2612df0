#!/bin/bash
# The save fault table: real runs of `vyx-config set` on a scratch copy of the
# example file, each with one fault. strace fails single system calls of the
# run; a small tmpfs gives a real full disk; permission rows run as an
# unprivileged user, since root ignores file permissions.
#
# A failing save must exit 1 with the system's reason, leave the old bytes
# exactly as they were and leave nothing else in the folder.
#
# Usage: tests/faults/fault_table.sh BUILD_DIR (ctest -L faults runs it)
set -u
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
example="$root/examples/vyxConfig.xml"
# The rows fault the save itself; the backup it keeps first has tests of its own.
export VYX_NO_BACKUP=1

work=$(mktemp -d "${TMPDIR:-/tmp}/vyx-faults.XXXXXX")
chmod 0755 "$work"
mounted=""
fuse=""
cleanup() {
    [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
    [ -n "$fuse" ] && fusermount -u "$fuse" 2>/dev/null
    chmod -R u+rwx "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The binary is copied so that an unprivileged user can run it from anywhere.
cli="$work/vyx-config"
cp "$build/cli/vyx-config" "$cli"
chmod 0755 "$cli"

passed=0
failed=0
skipped=0
row=0
dir=""

# A fresh folder holding a copy of the example, owned by the user who runs the row.
fresh() {
    row=$((row + 1))
    dir="$work/row$row"
    mkdir "$dir"
    cp "$example" "$dir/vyxConfig.xml"
    chmod 0755 "$dir"
    chmod 0644 "$dir/vyxConfig.xml"
}

unprivileged() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}

give_away() {
    [ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$dir"
    return 0
}

# Index (from 1) of the first call of SYSCALL whose trace line matches WANTED,
# counting only calls of SYSCALL, in an unfaulted run of `set` on a copy.
nth_call() {
    local syscall=$1 wanted=$2 probe="$work/probe"
    rm -rf "$probe" && mkdir "$probe" && cp "$example" "$probe/vyxConfig.xml"
    strace -f -qq -o "$work/probe.trace" -e trace="$syscall" \
        "$cli" -C "$probe" set friendlyIcon.fontSize=14
    rm -rf "$probe"
    grep -E "^([0-9]+ +)?$syscall\(" "$work/probe.trace" | grep -n -E -m1 "$wanted" | cut -d: -f1
}

set_args=(set friendlyIcon.fontSize=14 fpscrosshair.image=./images/a-longer-file-name.png)

# run CMD...: runs `vyx-config set` through CMD in $dir; sets $status and $err.
run() {
    "$@" "$cli" -C "$dir" "${set_args[@]}" >"$work/out" 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
}

pass() {
    passed=$((passed + 1))
    echo "ok    $1"
}

fail() {
    failed=$((failed + 1))
    echo "FAIL  $1: $2"
    [ -n "$err" ] && echo "      stderr: $err"
}

skip() {
    skipped=$((skipped + 1))
    echo "skip  $1: $2"
}

others_in() {
    find "$1" -mindepth 1 -maxdepth 1 ! -name vyxConfig.xml ! -name filler | wc -l
}

# The save failed: exit 1, a message with REASON, the old bytes, nothing else.
expect_kept() {
    local name=$1 reason=$2
    if [ "$status" -ne 1 ]; then
        fail "$name" "exit status $status, expected 1"
    elif ! cmp -s "$example" "$dir/vyxConfig.xml"; then
        fail "$name" "the file changed"
    elif [ "$(others_in "$dir")" -ne 0 ]; then
        fail "$name" "left behind: $(ls -A "$dir" | tr '\n' ' ')"
    elif ! grep -q -- "$reason" "$work/err"; then
        fail "$name" "the message does not give the reason \"$reason\""
    else
        pass "$name"
    fi
}

# The save succeeded: exit 0, the new bytes, nothing else in the folder.
expect_saved() {
    local name=$1
    if [ "$status" -ne 0 ]; then
        fail "$name" "exit status $status, expected 0"
    elif ! grep -q 'fontSize="14"' "$dir/vyxConfig.xml" ||
        [ "$(wc -c <"$dir/vyxConfig.xml")" -le "$(wc -c <"$example")" ]; then
        fail "$name" "the new text was not written"
    elif [ "$(others_in "$dir")" -ne 0 ]; then
        fail "$name" "left behind: $(ls -A "$dir" | tr '\n' ' ')"
    else
        pass "$name"
    fi
}

inject() {
    strace -f -qq -o /dev/null "$@"
}

# What a save keeps besides the bytes: rows that save as the user the point is
# about check what the old file carried.
inode() { stat -c %i "$1"; }

# expect_saved, and PROBE prints the same before and after the save.
expect_kept_by_save() {
    local name=$1 probe=$2 before=$3
    expect_saved "$name"
    local after
    after=$(eval "$probe")
    if [ "$status" -eq 0 ] && [ "$before" != "$after" ]; then
        passed=$((passed - 1))
        fail "$name" "before: $before; after: $after"
    fi
}

echo "Save fault table"

# One failing system call of a real save.
fresh
run inject -e inject=write:error=ENOSPC:when=1
expect_kept "write fails with ENOSPC" "No space left on device"

fresh
run inject -e inject=write:error=EIO:when=1
expect_kept "write fails with EIO" "Input/output error"

fresh
run inject -e inject=fdatasync:error=EIO:when=1
expect_kept "fdatasync fails with EIO" "Input/output error"

fresh
run inject -e inject=rename:error=EIO:when=1
expect_kept "rename fails" "Input/output error"

# The old permission bits refused (a file system that will not change them):
# written in place, where the file keeps its bits. Any other failure of
# fchmod is a failure of the save.
fresh
probe='inode "$dir/vyxConfig.xml"; stat -c %a "$dir/vyxConfig.xml"'
before=$(eval "$probe")
run inject -e inject=fchmod:error=EPERM:when=1
expect_kept_by_save "the old permission bits are refused: written in place" "$probe" "$before"

fresh
run inject -e inject=fchmod:error=EIO:when=1
expect_kept "the old permission bits cannot be set" "Input/output error"

temp_open=$(nth_call openat 'O_TMPFILE|O_CREAT')
fresh
run inject -e inject=openat:error=ENOSPC:when="$temp_open"
expect_kept "the temporary file cannot be created" "No space left on device"

# The unnamed temporary file gets its name just before the rename.
if grep -q O_TMPFILE "$work/probe.trace"; then
    fresh
    run inject -e inject=linkat:error=EIO:when=1
    expect_kept "the temporary file cannot be named" "Input/output error"

    fresh
    run inject -e inject=openat:error=EOPNOTSUPP:when="$temp_open"
    expect_saved "no unnamed temporary files on this file system: a named one serves"

    fresh
    run inject -e inject=openat:error=EOPNOTSUPP:when="$temp_open" -e inject=write:error=ENOSPC:when=1
    expect_kept "the named temporary file meets a full disk" "No space left on device"
fi

# The rename is durable only once the folder is synced: after the rename the
# save opens the folder and syncs that descriptor.
fresh
strace -f -qq -o "$work/sync.trace" -e trace=rename,renameat,renameat2,openat,fsync \
    "$cli" -C "$dir" "${set_args[@]}" >"$work/out" 2>"$work/err"
status=$?
err=$(cat "$work/err")
if [ "$status" -eq 0 ] && awk '
    /rename(at2?)?\(.*= 0$/ { renamed = 1; next }
    renamed && /openat\(.*O_DIRECTORY.*= [0-9]+$/ { fd = $NF; next }
    fd != "" && $0 ~ ("fsync\\(" fd "\\)") { synced = 1 }
    END { exit synced ? 0 : 1 }' "$work/sync.trace"; then
    pass "the folder is synced after the rename"
else
    fail "the folder is synced after the rename" "exit $status, no fsync of the folder after the rename"
fi

# close: a named temporary file's descriptor is the last one closed before
# the rename (an unnamed one is named and renamed while it is open: its text
# was synced before, so its close comes after and cannot lose the save).
no_tmpfile=(-e inject=openat:error=EOPNOTSUPP:when="$temp_open")
temp_close=$(strace -f -qq -o /dev/stdout -e trace=close,rename,openat "${no_tmpfile[@]}" "$cli" -C "$(
    d="$work/probe2"; rm -rf "$d"; mkdir "$d"; cp "$example" "$d/vyxConfig.xml"; echo "$d"
)" set friendlyIcon.fontSize=14 | grep -E '(^|[0-9] +)(close|rename)\(' |
    awk '/close\(/ { n++ } /rename\(/ { print n; exit }')
rm -rf "$work/probe2"
fresh
run inject "${no_tmpfile[@]}" -e inject=close:error=EIO:when="$temp_close"
expect_kept "closing a named temporary file fails with EIO" "Input/output error"

# A real full disk: a small tmpfs filled to the last page.
disk="$work/disk"
mkdir "$disk"
if mount -t tmpfs -o size=256k,mode=0755 tmpfs "$disk" 2>/dev/null; then
    mounted=$disk
    dir="$disk/a"
    mkdir "$dir" && cp "$example" "$dir/vyxConfig.xml"
    dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null
    run
    expect_kept "a full disk (tmpfs)" "No space left on device"

    # In place (the folder takes no new files) on a full disk, with a file
    # that needs one more page for its new text.
    rm -rf "$dir" && mkdir "$dir"
    head -c 4000 /dev/zero | tr '\0' ' ' >"$dir/pad"
    python3 - "$example" "$dir/pad" "$dir/vyxConfig.xml" <<'EOF'
import sys
ref = open(sys.argv[1], 'rb').read()
# Pad a comment so that the file ends a few bytes short of a 4 KB page.
pad = 4096 - 8 - len(ref) - len(b'<!---->\r\n')
out = ref.replace(b'<config>\r\n', b'<config>\r\n<!--' + b' ' * pad + b'-->\r\n', 1)
open(sys.argv[3], 'wb').write(out)
EOF
    rm "$dir/pad"
    cp "$dir/vyxConfig.xml" "$work/padded.xml"
    dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null
    chmod 0666 "$dir/vyxConfig.xml"
    chmod 0555 "$dir"
    run unprivileged
    if [ "$status" -eq 1 ] && cmp -s "$work/padded.xml" "$dir/vyxConfig.xml" &&
        grep -q "No space left on device" "$work/err"; then
        pass "a full disk, written in place"
    else
        fail "a full disk, written in place" "exit $status, bytes $(cmp -s "$work/padded.xml" "$dir/vyxConfig.xml" && echo kept || echo changed)"
    fi
    chmod 0755 "$dir"
    umount "$disk" && mounted=""
else
    skip "a full disk (tmpfs)" "this machine does not allow mounting a tmpfs"
    skip "a full disk, written in place" "this machine does not allow mounting a tmpfs"
fi

# Permissions, as an unprivileged user.
fresh
give_away
chmod 0444 "$dir/vyxConfig.xml"
run unprivileged
expect_kept "a read-only file" "Permission denied"

fresh
give_away
chmod 0444 "$dir/vyxConfig.xml"
chmod 0555 "$dir"
run unprivileged
expect_kept "a read-only file in a read-only folder" "Permission denied"

fresh
give_away
chmod 0555 "$dir"
run unprivileged
expect_saved "a writable file in a read-only folder is written in place"

fresh
give_away
chmod 0555 "$dir"
run unprivileged strace -f -qq -o /dev/null -e inject=write:error=EIO:when=1
expect_kept "a write in place fails with EIO" "Input/output error"

fresh
give_away
chmod 0555 "$dir"
run unprivileged strace -f -qq -o /dev/null -e inject=fdatasync:error=EIO:when=1
expect_kept "a write in place fails to sync" "Input/output error"

# The engine's own file store tests, as an unprivileged user: as root they
# skip their permission cases.
if [ "$(id -u)" -eq 0 ]; then
    cp "$build/tests/core/test_document" "$work/test_document"
    chmod 0755 "$work/test_document"
    err=""
    if (cd "$work" && TMPDIR=/tmp unprivileged ./test_document --gtest_filter='FileStore.*' \
        >"$work/out" 2>&1) && ! grep -q SKIPPED "$work/out"; then
        pass "the file store tests as an unprivileged user"
    else
        err=$(tail -5 "$work/out")
        fail "the file store tests as an unprivileged user" "see below"
    fi
fi

if command -v setfacl >/dev/null && setfacl -m u:1234:rw- "$work" 2>/dev/null; then
    fresh
    give_away
    setfacl -m u:1234:rw- "$dir/vyxConfig.xml"
    probe='getfacl -cp "$dir/vyxConfig.xml" 2>/dev/null; stat -c %A "$dir/vyxConfig.xml"'
    before=$(eval "$probe")
    run unprivileged
    expect_kept_by_save "an ACL is kept, and the group bits stay as they were" "$probe" "$before"

    # The folder's default ACL would give the new file an ACL the old one did
    # not have (a stranger with write access, the group's bits lost).
    fresh
    give_away
    setfacl -d -m u:1234:rwx,g::---,o::--- "$dir"
    probe='getfacl -cp "$dir/vyxConfig.xml" 2>/dev/null; stat -c %A "$dir/vyxConfig.xml"'
    before=$(eval "$probe")
    run unprivileged
    expect_kept_by_save "a default ACL of the folder is not taken by the new file" "$probe" "$before"
else
    skip "an ACL is kept" "no setfacl, or no ACLs on this file system"
fi

if command -v setfattr >/dev/null && setfattr -n user.vyx -v probe "$work/vyx-config" 2>/dev/null; then
    fresh
    give_away
    setfattr -n user.vyx -v kept "$dir/vyxConfig.xml"
    probe='getfattr --only-values -n user.vyx "$dir/vyxConfig.xml" 2>/dev/null'
    before=$(eval "$probe")
    run unprivileged
    expect_kept_by_save "a user.* attribute is kept" "$probe" "$before"

    # An attribute the new file cannot take: the old file is written in place.
    fresh
    give_away
    setfattr -n user.vyx -v kept "$dir/vyxConfig.xml"
    probe='inode "$dir/vyxConfig.xml"; getfattr --only-values -n user.vyx "$dir/vyxConfig.xml" 2>/dev/null'
    before=$(eval "$probe")
    run unprivileged strace -f -qq -o /dev/null -e inject=fsetxattr:error=EPERM
    expect_kept_by_save "an attribute that cannot be copied: written in place" "$probe" "$before"
else
    skip "a user.* attribute is kept" "no setfattr, or no user attributes on this file system"
fi

if [ "$(id -u)" -eq 0 ]; then
    # A member of the file's group saves another user's file.
    fresh
    chmod 0777 "$dir"
    chown 1400:1700 "$dir/vyxConfig.xml"
    chmod 0664 "$dir/vyxConfig.xml"
    probe='stat -c "%u:%g %a" "$dir/vyxConfig.xml"'
    before=$(eval "$probe")
    run setpriv --reuid=1500 --regid=1600 --groups=1700
    expect_kept_by_save "owner and group are kept when a group member saves" "$probe" "$before"

    # Another user's writable file in a sticky folder.
    fresh
    chmod 1777 "$dir"
    chown 1400:1400 "$dir/vyxConfig.xml"
    chmod 0666 "$dir/vyxConfig.xml"
    before=$(eval "$probe")
    run unprivileged
    expect_kept_by_save "another user's file in a sticky folder" "$probe" "$before"
fi

fresh
give_away
ln "$dir/vyxConfig.xml" "$work/row$row-link"
run unprivileged
if [ "$status" -eq 0 ] && cmp -s "$dir/vyxConfig.xml" "$work/row$row-link"; then
    expect_saved "a file with a second name (hard link) is written in place"
else
    fail "a file with a second name (hard link) is written in place" "exit $status, the other name kept the old bytes"
fi

# The temporary name beside a file whose name is near the longest a name may be.
fresh
long=$(printf 'v%.0s' $(seq 1 250))
mv "$dir/vyxConfig.xml" "$dir/$long"
ln -s "$long" "$dir/vyxConfig.xml"
run
if [ "$status" -eq 0 ] && grep -q 'fontSize="14"' "$dir/$long" && [ "$(ls -A "$dir" | wc -l)" -eq 2 ]; then
    pass "a link to a file with a very long name"
else
    fail "a link to a file with a very long name" "exit $status; left: $(ls -A "$dir" | cut -c1-20 | tr '\n' ' ')"
fi

if [ "$(id -u)" -eq 0 ]; then
    # A bind-mounted file: its name cannot be renamed over.
    fresh
    cp "$example" "$work/bound.xml"
    if mount --bind "$work/bound.xml" "$dir/vyxConfig.xml" 2>/dev/null; then
        run
        umount "$dir/vyxConfig.xml"
        if [ "$status" -eq 0 ] && grep -q 'fontSize="14"' "$work/bound.xml" && [ "$(others_in "$dir")" -eq 0 ]; then
            pass "a bind-mounted file is written in place"
        else
            fail "a bind-mounted file is written in place" "exit $status"
        fi
    else
        skip "a bind-mounted file is written in place" "no bind mounts here"
    fi

    # File systems that refuse to change permission bits, through FUSE (no
    # unnamed temporary files there either).
    # A FAT image: fusefat keeps no permission bits (fchmod: ENOSYS) and gives
    # every file the same ones, so the new file stands for the old one.
    fresh
    fat="$work/fat$row"
    mkdir "$fat" "$fat/mount"
    if command -v mkfs.vfat >/dev/null && command -v fusefat >/dev/null &&
        truncate -s 8M "$fat/image" && mkfs.vfat "$fat/image" >/dev/null 2>&1 &&
        fusefat -o rw+ "$fat/image" "$fat/mount" >/dev/null 2>&1; then
        fuse="$fat/mount"
        dir="$fat/mount"
        cp "$example" "$dir/vyxConfig.xml"
        run
        expect_saved "a FAT image (fusefat): the permission bits cannot be changed"
        fusermount -u "$fuse" && fuse=""
    else
        skip "a FAT image (fusefat)" "no mkfs.vfat or fusefat, or no FUSE mount here"
    fi

    # bindfs --chmod-deny refuses every change of the bits (EPERM): a new
    # file that has them already (0600, as it is made) replaces the old one;
    # one that has not is not used, and the old file is written in place.
    for mode in 600 644; do
        fresh
        mkdir "$work/deny$row"
        if command -v bindfs >/dev/null &&
            bindfs --chmod-deny "$dir" "$work/deny$row" 2>/dev/null; then
            fuse="$work/deny$row"
            chmod "$mode" "$dir/vyxConfig.xml"
            old_inode=$(inode "$dir/vyxConfig.xml")
            probe='echo "$(stat -c %a "$dir/vyxConfig.xml")" "$([ "$(inode "$dir/vyxConfig.xml")" = "$old_inode" ] && echo same || echo new) file"'
            before="$mode $([ "$mode" = 600 ] && echo new || echo same) file"
            run_in="$dir"
            dir="$fuse"
            run
            dir="$run_in"
            fusermount -u "$fuse" && fuse=""
            expect_kept_by_save "bindfs --chmod-deny, a file of mode $mode" "$probe" "$before"
        else
            skip "bindfs --chmod-deny, a file of mode $mode" "no bindfs, or no FUSE mount here"
        fi
    done

    # No /proc: the unnamed temporary file cannot be named through it.
    fresh
    give_away
    if unshare -m sh -c 'umount -l /proc' 2>/dev/null; then
        run unshare -m sh -c 'umount -l /proc && exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"' sh
        expect_saved "no /proc: a named temporary file serves"
    else
        skip "no /proc: a named temporary file serves" "no mount namespaces here"
    fi

    # Root may write any file, but a file without a write bit is read-only.
    fresh
    chmod 0444 "$dir/vyxConfig.xml"
    run
    expect_kept "a read-only file, saved by root" "Permission denied"
fi

# rename refused (as a bind mount or a sticky folder refuses it): in place.
fresh
run inject -e inject=rename:error=EBUSY:when=1
expect_saved "rename refused with EBUSY: written in place"

# Another program (one that takes no lock) writes the file while the save's
# new text is being synced: the save sees the change and starts again on the
# new bytes, so both changes are in the file.
fresh
other=$(python3 -c 'import sys; d=open(sys.argv[1],"rb").read(); sys.stdout.buffer.write(d.replace(b"fontSize=\"12\"", b"fontSize=\"9\"", 1))' "$example" | base64 -w0)
( sleep 0.3; echo "$other" | base64 -d >"$dir/vyxConfig.xml" ) &
writer=$!
run inject -e inject=fdatasync:delay_enter=800000:when=1
wait "$writer"
if [ "$status" -eq 0 ] && grep -q 'fontSize="9"' "$dir/vyxConfig.xml"; then
    expect_saved "another program writes the file during the save: the save starts again"
else
    fail "another program writes the file during the save: the save starts again" "exit $status; $(grep -c 'fontSize="9"' "$dir/vyxConfig.xml") of the other program's change"
fi

# Names that are not files, and files that are not configurations.
fresh
rm "$dir/vyxConfig.xml" && mkfifo "$dir/vyxConfig.xml"
run
if [ "$status" -eq 1 ] && grep -q "not a regular file" "$work/err" && [ -p "$dir/vyxConfig.xml" ]; then
    pass "a FIFO is not a regular file"
else
    fail "a FIFO is not a regular file" "exit $status"
fi

fresh
printf '\377\376<\000c\000o\000n\000f\000i\000g\000>\000\r\000\n\000' >"$dir/vyxConfig.xml"
cp "$dir/vyxConfig.xml" "$work/utf16.xml"
run
if [ "$status" -eq 3 ] && grep -q "none of the settings" "$work/err" && cmp -s "$work/utf16.xml" "$dir/vyxConfig.xml"; then
    pass "a file with none of the settings is not written"
else
    fail "a file with none of the settings is not written" "exit $status"
fi

fresh
truncate -s 300M "$dir/vyxConfig.xml"
"$cli" -C "$dir" show >"$work/out" 2>"$work/err"
status=$?
err=$(cat "$work/err")
if [ "$status" -eq 1 ] && grep -q "larger than 256 MiB" "$work/err"; then
    pass "a file above the size limit is refused"
else
    fail "a file above the size limit is refused" "exit $status"
fi

# A text that would be larger than the limit is not saved, so that what is
# saved can always be read back: a file of exactly 256 MiB without a final
# line break would gain one.
fresh
python3 - "$example" "$dir/vyxConfig.xml" <<'PY'
import sys
head = open(sys.argv[1], 'rb').read().replace(b'</config>', b'').rstrip(b'\r\n') + b'\r\n'
tail = b'</config>'
line = b'\t<!-- ' + b'x' * 1000 + b' -->\r\n'
fill = (256 << 20) - len(head) - len(tail)
lines = (fill - 10) // len(line)
last = b'\t<!--' + b'x' * (fill - lines * len(line) - 10) + b'-->\r\n'
with open(sys.argv[2], 'wb') as out:
    out.write(head + line * lines + last + tail)
PY
size_before=$(wc -c <"$dir/vyxConfig.xml")
sum_before=$(sha256sum <"$dir/vyxConfig.xml")
# A value of the same length: only the final line break makes the text longer.
"$cli" -C "$dir" set friendlyIcon.fontSize=14 >"$work/out" 2>"$work/err"
status=$?
err=$(cat "$work/err")
if [ "$status" -eq 1 ] && grep -q "would be larger than 256 MiB" "$work/err" &&
    [ "$(sha256sum <"$dir/vyxConfig.xml")" = "$sum_before" ] && [ "$(others_in "$dir")" -eq 0 ]; then
    pass "a save that would pass the size limit is refused ($size_before bytes read)"
else
    fail "a save that would pass the size limit is refused ($size_before bytes read)" "exit $status, now $(wc -c <"$dir/vyxConfig.xml") bytes"
fi
rm -f "$dir/vyxConfig.xml"

# The file size limit of the process (ulimit -f, 1 KiB here; the file is
# larger): a write fails with "File too large" where SIGXFSZ would end the
# program halfway.
size_limited() { bash -c 'ulimit -f 1 && exec "$@"' sh "$@"; }
fresh
run size_limited
expect_kept "the file size limit (ulimit -f)" "File too large"

fresh
state="$work/state$row"
mkdir -m 0700 "$state"
run env -u VYX_NO_BACKUP XDG_STATE_HOME="$state" bash -c 'ulimit -f 1 && exec "$@"' sh
expect_kept "the file size limit met by the backup" "File too large"

# Written in place (a second name), the limit is met before the file is
# touched: not a byte of it is written.
fresh
ln "$dir/vyxConfig.xml" "$work/row$row-link"
stamp_before=$(stat -c %y "$dir/vyxConfig.xml")
run size_limited
if [ "$(stat -c %y "$dir/vyxConfig.xml")" != "$stamp_before" ] && [ "$status" -eq 1 ]; then
    fail "the file size limit, written in place" "the file was written before the limit was met"
else
    expect_kept "the file size limit, written in place" "File too large"
fi

# Memory runs out (an address-space limit below what a 200 MB file needs).
fresh
python3 - "$example" "$dir/vyxConfig.xml" <<'PY'
import sys
ref = open(sys.argv[1], 'rb').read()
out = open(sys.argv[2], 'wb')
out.write(ref.replace(b'</config>', b''))
line = b'\t<!-- ' + b'x' * 1000 + b' -->\r\n'
for _ in range(200 * 1000):
    out.write(line)
out.write(b'</config>')
PY
(ulimit -v 300000 && exec "$cli" -C "$dir" set friendlyIcon.fontSize=14) >"$work/out" 2>"$work/err"
status=$?
err=$(cat "$work/err")
if [ "$status" -eq 1 ] && grep -q "not enough memory" "$work/err" && [ "$(others_in "$dir")" -eq 0 ]; then
    pass "memory running out is said in a sentence"
else
    fail "memory running out is said in a sentence" "exit $status"
fi
rm -f "$dir/vyxConfig.xml"

# Output that cannot be written.
fresh
"$cli" -C "$dir" show >/dev/full 2>"$work/err"
status=$?
err=$(cat "$work/err")
if [ "$status" -eq 1 ] && grep -q "No space left on device" "$work/err"; then
    pass "show to a full device fails with a sentence"
else
    fail "show to a full device fails with a sentence" "exit $status"
fi

# The file is a folder, or gone.
fresh
rm "$dir/vyxConfig.xml" && mkdir "$dir/vyxConfig.xml"
run
if [ "$status" -eq 1 ] && [ -d "$dir/vyxConfig.xml" ] && [ "$(ls -A "$dir")" = vyxConfig.xml ]; then
    pass "the file is a folder"
else
    fail "the file is a folder" "exit $status"
fi

echo "faults: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
