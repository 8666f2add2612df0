#!/usr/bin/env python3
"""The save fault table: real runs of `vyx-config set` on a scratch copy of the
example file, each with one fault. strace fails single system calls of the
run; a small tmpfs gives a real full disk; permission rows run as an
unprivileged user, since root ignores file permissions.

A failing save must exit 1 with the system's reason, leave the old bytes
exactly as they were and leave nothing else in the folder.

Each row is one CTest test (faults.<row>, label faults):
    tests/faults/fault_table.py --build BUILD_DIR [ROW...]   (no ROW: every row)
    tests/faults/fault_table.py --list
A row prints `ok`, `FAIL` or `skip` with its reason; it exits 0, 1 or 77
(skipped: CTest's SKIP_RETURN_CODE).
"""

import argparse
import hashlib
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLE = os.path.join(ROOT, "examples", "vyxConfig.xml")
SET_ARGS = ["set", "friendlyIcon.fontSize=14", "fpscrosshair.image=./images/a-longer-file-name.png"]
ENOSPC = "No space left on device"
EIO = "Input/output error"
EACCES = "Permission denied"
EFBIG = "File too large"
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
IS_ROOT = os.geteuid() == 0
SKIPPED = 77


class Failed(Exception):
    pass


class Skipped(Exception):
    pass


def sh(*cmd, **kw):
    """Runs a helper command quietly; True when it succeeded."""
    return subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw).returncode == 0


def out_of(*cmd):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode()


def inject(*specs):
    """strace failing (or delaying) single system calls of the run."""
    return ["strace", "-f", "-qq", "-o", "/dev/null"] + [a for s in specs for a in ("-e", "inject=" + s)]


def unprivileged():
    return NOBODY if IS_ROOT else []


SIZE_LIMITED = ["bash", "-c", 'ulimit -f 1 && exec "$@"', "sh"]


def inode(path):
    return str(os.stat(path).st_ino)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def need_root():
    if not IS_ROOT:
        raise Skipped("needs root (mounts, other users' files)")


class Row:
    """One row's scratch folder and the checks every row shares."""

    def __init__(self, work, cli):
        self.work, self.cli = work, cli
        self.dir = None
        self.status, self.err = None, ""
        self.mounts = []  # (command, path) to undo, last first

    def fresh(self):
        """A fresh folder holding a copy of the example."""
        self.dir = os.path.join(self.work, "row")
        os.mkdir(self.dir)
        self.file = os.path.join(self.dir, "vyxConfig.xml")
        shutil.copyfile(EXAMPLE, self.file)
        os.chmod(self.dir, 0o755)
        os.chmod(self.file, 0o644)

    def give_away(self):
        """The folder and its file, owned by the user the row runs as."""
        if IS_ROOT:
            sh("chown", "-R", "65534:65534", self.dir)

    def run(self, *wrapper, args=SET_ARGS, stdout=subprocess.DEVNULL, folder=None, **kw):
        """`vyx-config set` through WRAPPER in the row's folder."""
        p = subprocess.run(list(wrapper) + [self.cli, "-C", folder or self.dir] + list(args),
                           stdout=stdout, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, **kw)
        self.status, self.err = p.returncode, p.stderr.decode(errors="replace")

    def others_in(self, folder=None):
        return [e for e in os.listdir(folder or self.dir) if e not in ("vyxConfig.xml", "filler")]

    def check(self, ok, why):
        if not ok:
            raise Failed(why)

    def expect_kept(self, reason, original=EXAMPLE):
        """The save failed: exit 1, a message with REASON, the old bytes, nothing else."""
        self.check(self.status == 1, f"exit status {self.status}, expected 1")
        self.check(read(original) == read(self.file), "the file changed")
        self.check(not self.others_in(), "left behind: " + " ".join(os.listdir(self.dir)))
        self.check(reason in self.err, f'the message does not give the reason "{reason}"')

    def expect_saved(self):
        """The save succeeded: exit 0, the new bytes, nothing else in the folder."""
        self.check(self.status == 0, f"exit status {self.status}, expected 0")
        now = read(self.file)
        self.check(b'fontSize="14"' in now and len(now) > len(read(EXAMPLE)), "the new text was not written")
        self.check(not self.others_in(), "left behind: " + " ".join(os.listdir(self.dir)))

    def expect_kept_by_save(self, probe, before):
        """expect_saved, and PROBE gives the same before and after the save."""
        self.expect_saved()
        after = probe()
        self.check(before == after, f"before: {before}; after: {after}")

    def mount(self, undo, path, *cmd):
        """Mounts with CMD; False when this machine does not allow it."""
        if not sh(*cmd):
            return False
        self.mounts.append((undo, path))
        return True

    def unmount(self):
        while self.mounts:
            undo, path = self.mounts.pop()
            sh(undo, path) or sh("umount", "-l", path)

    def strace_calls(self, syscalls, *extra, folder_name="probe"):
        """The trace lines of SYSCALLS in an unfaulted (but for EXTRA) run of
        `set` on a copy of the example."""
        probe = os.path.join(self.work, folder_name)
        shutil.rmtree(probe, ignore_errors=True)
        os.mkdir(probe)
        shutil.copyfile(EXAMPLE, os.path.join(probe, "vyxConfig.xml"))
        trace = os.path.join(self.work, folder_name + ".trace")
        subprocess.run(["strace", "-f", "-qq", "-o", trace, "-e", "trace=" + syscalls] + list(extra)
                       + [self.cli, "-C", probe, "set", "friendlyIcon.fontSize=14"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(probe)
        with open(trace) as f:
            return f.read().splitlines()

    def nth_call(self, syscall, wanted):
        """Index (from 1) of the first call of SYSCALL whose trace line matches
        WANTED, counting only calls of SYSCALL; and the trace."""
        lines = self.strace_calls(syscall)
        calls = [line for line in lines if re.match(rf"^([0-9]+ +)?{syscall}\(", line)]
        index = next((i + 1 for i, line in enumerate(calls) if re.search(wanted, line)), None)
        return index, lines

    def temp_open(self):
        return self.nth_call("openat", "O_TMPFILE|O_CREAT")[0]

    def needs_tmpfile(self):
        """The rows of the unnamed temporary file: where the save makes one."""
        index, lines = self.nth_call("openat", "O_TMPFILE|O_CREAT")
        if not any("O_TMPFILE" in line for line in lines):
            raise Skipped("the save makes no unnamed temporary file on this file system")
        return index


# --- the rows -----------------------------------------------------------------------
# Each row: its name (faults.<name> in CTest), what it shows, and its steps.

def through(wrapper, reason=None):
    """A row that saves a fresh copy through WRAPPER (a fault): kept with
    REASON, or saved where there is none."""
    def row(t):
        t.fresh()
        t.run(*wrapper)
        t.expect_kept(reason) if reason else t.expect_saved()
    return row


def fchmod_refused(t):
    # The old permission bits refused (a file system that will not change
    # them): written in place, where the file keeps its bits. Any other failure
    # of fchmod is a failure of the save.
    t.fresh()
    def probe():
        return (inode(t.file), oct(os.stat(t.file).st_mode & 0o7777))
    before = probe()
    t.run(*inject("fchmod:error=EPERM:when=1"))
    t.expect_kept_by_save(probe, before)


def temp_file_cannot_be_created(t):
    n = t.temp_open()
    t.fresh()
    t.run(*inject(f"openat:error=ENOSPC:when={n}"))
    t.expect_kept(ENOSPC)


# The unnamed temporary file gets its name just before the rename.
def temp_file_cannot_be_named(t):
    t.needs_tmpfile()
    t.fresh()
    t.run(*inject("linkat:error=EIO:when=1"))
    t.expect_kept(EIO)


def named_temp_serves(t):
    n = t.needs_tmpfile()
    t.fresh()
    t.run(*inject(f"openat:error=EOPNOTSUPP:when={n}"))
    t.expect_saved()


def named_temp_full_disk(t):
    n = t.needs_tmpfile()
    t.fresh()
    t.run(*inject(f"openat:error=EOPNOTSUPP:when={n}", "write:error=ENOSPC:when=1"))
    t.expect_kept(ENOSPC)


def folder_synced(t):
    # The rename is durable only once the folder is synced: after the rename
    # the save opens the folder and syncs that descriptor.
    t.fresh()
    trace = os.path.join(t.work, "sync.trace")
    t.run("strace", "-f", "-qq", "-o", trace, "-e", "trace=rename,renameat,renameat2,openat,fsync")
    renamed, fd, synced = False, None, False
    with open(trace) as f:
        for line in f:
            line = line.rstrip("\n")
            if re.search(r"rename(at2?)?\(.*= 0$", line):
                renamed = True
            elif renamed and re.search(r"openat\(.*O_DIRECTORY.*= [0-9]+$", line):
                fd = line.split()[-1]
            elif fd is not None and f"fsync({fd})" in line:
                synced = True
    t.check(t.status == 0 and synced, f"exit {t.status}, no fsync of the folder after the rename")


def named_temp_close_fails(t):
    # close: a named temporary file's descriptor is the last one closed before
    # the rename (an unnamed one is named and renamed while it is open: its
    # text was synced before, so its close comes after and cannot lose the save).
    no_tmpfile = f"openat:error=EOPNOTSUPP:when={t.temp_open()}"
    lines = t.strace_calls("close,rename,openat", "-e", "inject=" + no_tmpfile, folder_name="probe2")
    closes = 0
    for line in lines:
        if re.search(r"(^|[0-9] +)rename\(", line):
            break
        if re.search(r"(^|[0-9] +)close\(", line):
            closes += 1
    t.fresh()
    t.run(*inject(no_tmpfile, f"close:error=EIO:when={closes}"))
    t.expect_kept(EIO)


def full_tmpfs(t):
    """A small tmpfs holding the folder a/ with a copy of the example."""
    disk = os.path.join(t.work, "disk")
    os.mkdir(disk)
    if not t.mount("umount", disk, "mount", "-t", "tmpfs", "-o", "size=256k,mode=0755", "tmpfs", disk):
        raise Skipped("this machine does not allow mounting a tmpfs")
    t.dir = os.path.join(disk, "a")
    t.file = os.path.join(t.dir, "vyxConfig.xml")
    os.mkdir(t.dir)


def fill(t):
    """Fills the disk to the last page."""
    sh("dd", "if=/dev/zero", "of=" + os.path.join(t.dir, "filler"), "bs=4k")


def full_disk(t):
    # A real full disk: a small tmpfs filled to the last page.
    full_tmpfs(t)
    shutil.copyfile(EXAMPLE, t.file)
    fill(t)
    t.run()
    t.expect_kept(ENOSPC)


def padded_example():
    """The example with a comment padded so that the file ends a few bytes
    short of a 4 KB page: its longer text needs one page more."""
    ref = read(EXAMPLE)
    pad = 4096 - 8 - len(ref) - len(b"<!---->\r\n")
    return ref.replace(b"<config>\r\n", b"<config>\r\n<!--" + b" " * pad + b"-->\r\n", 1)


def full_disk_in_place(t):
    # In place (the folder takes no new files) on a full disk, with a file
    # that needs one more page for its new text.
    full_tmpfs(t)
    padded = padded_example()
    write(t.file, padded)
    fill(t)
    os.chmod(t.file, 0o666)
    os.chmod(t.dir, 0o555)
    t.run(*unprivileged())
    kept = read(t.file) == padded
    os.chmod(t.dir, 0o755)
    t.check(t.status == 1 and kept and ENOSPC in t.err,
            f"exit {t.status}, bytes {'kept' if kept else 'changed'}")


def as_nobody(file_mode=None, dir_mode=None, faults=(), reason=None):
    """Permissions, as an unprivileged user: a fresh copy given away, with
    these modes, saved (through FAULTS): kept with REASON, or saved."""
    def row(t):
        t.fresh()
        t.give_away()
        if file_mode is not None:
            os.chmod(t.file, file_mode)
        if dir_mode is not None:
            os.chmod(t.dir, dir_mode)
        t.run(*unprivileged(), *(inject(*faults) if faults else []))
        t.expect_kept(reason) if reason else t.expect_saved()
    return row


def file_store_unprivileged(t):
    # The engine's own file store tests, as an unprivileged user: as root they
    # skip their permission cases.
    need_root()
    test = os.path.join(t.work, "test_document")
    shutil.copyfile(os.path.join(t.build, "tests", "core", "test_document"), test)
    os.chmod(test, 0o755)
    p = subprocess.run(NOBODY + ["./test_document", "--gtest_filter=FileStore.*"], cwd=t.work,
                       env=dict(os.environ, TMPDIR="/tmp"), stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    out = p.stdout.decode(errors="replace")
    t.err = "\n".join(out.splitlines()[-5:])
    t.check(p.returncode == 0 and "SKIPPED" not in out, "see below")


def acls(t):
    if not shutil.which("setfacl") or not sh("setfacl", "-m", "u:1234:rw-", t.work):
        raise Skipped("no setfacl, or no ACLs on this file system")
    t.fresh()
    t.give_away()
    return lambda: out_of("getfacl", "-cp", t.file) + out_of("stat", "-c", "%A", t.file)


def acl_kept(t):
    probe = acls(t)
    sh("setfacl", "-m", "u:1234:rw-", t.file)
    before = probe()
    t.run(*unprivileged())
    t.expect_kept_by_save(probe, before)


def default_acl(t):
    # The folder's default ACL would give the new file an ACL the old one did
    # not have (a stranger with write access, the group's bits lost).
    probe = acls(t)
    sh("setfacl", "-d", "-m", "u:1234:rwx,g::---,o::---", t.dir)
    before = probe()
    t.run(*unprivileged())
    t.expect_kept_by_save(probe, before)


def user_attribute(faults=(), in_place=False):
    """A user.* attribute of the old file: kept by the save. With FAULTS the
    new file cannot take it: the old file is written in place."""
    def row(t):
        if not shutil.which("setfattr") or not sh("setfattr", "-n", "user.vyx", "-v", "probe", t.cli):
            raise Skipped("no setfattr, or no user attributes on this file system")
        t.fresh()
        t.give_away()
        sh("setfattr", "-n", "user.vyx", "-v", "kept", t.file)
        def probe():
            value = out_of("getfattr", "--only-values", "-n", "user.vyx", t.file)
            return (inode(t.file), value) if in_place else value
        before = probe()
        t.run(*unprivileged(), *(inject(*faults) if faults else []))
        t.expect_kept_by_save(probe, before)
    return row


def owner_and_group(t):
    return out_of("stat", "-c", "%u:%g %a", t.file)


def another_users_file(dir_mode, owner, group, saver):
    """Another user's writable file (mode 0664, or 0666 where the group is
    the owner's), saved by SAVER: owner, group and bits are kept."""
    def row(t):
        need_root()
        t.fresh()
        os.chmod(t.dir, dir_mode)
        os.chown(t.file, owner, group)
        os.chmod(t.file, 0o664 if group != owner else 0o666)
        before = owner_and_group(t)
        t.run(*saver)
        t.expect_kept_by_save(lambda: owner_and_group(t), before)
    return row


def hard_link(t):
    t.fresh()
    t.give_away()
    link = os.path.join(t.work, "row-link")
    os.link(t.file, link)
    t.run(*unprivileged())
    t.check(t.status == 0 and read(t.file) == read(link),
            f"exit {t.status}, the other name kept the old bytes")
    t.expect_saved()


def long_name_link(t):
    # The temporary name beside a file whose name is near the longest a name may be.
    t.fresh()
    long = "v" * 250
    os.rename(t.file, os.path.join(t.dir, long))
    os.symlink(long, t.file)
    t.run()
    left = os.listdir(t.dir)
    t.check(t.status == 0 and b'fontSize="14"' in read(os.path.join(t.dir, long)) and len(left) == 2,
            f"exit {t.status}; left: " + " ".join(e[:20] for e in left))


def bind_mounted(t):
    # A bind-mounted file: its name cannot be renamed over.
    need_root()
    t.fresh()
    bound = os.path.join(t.work, "bound.xml")
    shutil.copyfile(EXAMPLE, bound)
    if not t.mount("umount", t.file, "mount", "--bind", bound, t.file):
        raise Skipped("no bind mounts here")
    t.run()
    t.unmount()
    t.check(t.status == 0 and b'fontSize="14"' in read(bound) and not t.others_in(), f"exit {t.status}")


def fat_image(t):
    # File systems that refuse to change permission bits, through FUSE (no
    # unnamed temporary files there either).
    # A FAT image: fusefat keeps no permission bits (fchmod: ENOSYS) and gives
    # every file the same ones, so the new file stands for the old one.
    need_root()
    t.fresh()
    fat = os.path.join(t.work, "fat")
    image, mount = os.path.join(fat, "image"), os.path.join(fat, "mount")
    os.makedirs(mount)
    if not (shutil.which("mkfs.vfat") and shutil.which("fusefat") and sh("truncate", "-s", "8M", image)
            and sh("mkfs.vfat", image)
            and t.mount("fusermount", mount, "fusefat", "-o", "rw+", image, mount)):
        raise Skipped("no mkfs.vfat or fusefat, or no FUSE mount here")
    t.dir, t.file = mount, os.path.join(mount, "vyxConfig.xml")
    shutil.copyfile(EXAMPLE, t.file)
    t.run()
    t.expect_saved()
    t.unmount()


def chmod_deny(mode):
    # bindfs --chmod-deny refuses every change of the bits (EPERM): a new file
    # that has them already (0600, as it is made) replaces the old one; one
    # that has not is not used, and the old file is written in place.
    def row(t):
        need_root()
        t.fresh()
        deny = os.path.join(t.work, "deny")
        os.mkdir(deny)
        if not shutil.which("bindfs") or not t.mount("fusermount", deny, "bindfs", "--chmod-deny", t.dir, deny):
            raise Skipped("no bindfs, or no FUSE mount here")
        os.chmod(t.file, mode)
        old_inode = inode(t.file)
        def probe():
            return f"{os.stat(t.file).st_mode & 0o777:o} {'same' if inode(t.file) == old_inode else 'new'} file"
        before = f"{mode:o} {'new' if mode == 0o600 else 'same'} file"
        t.run(folder=deny)
        t.unmount()
        t.expect_kept_by_save(probe, before)
    return row


def no_proc(t):
    # No /proc: the unnamed temporary file cannot be named through it.
    need_root()
    t.fresh()
    t.give_away()
    if not sh("unshare", "-m", "sh", "-c", "umount -l /proc"):
        raise Skipped("no mount namespaces here")
    t.run("unshare", "-m", "sh", "-c", 'umount -l /proc && exec ' + " ".join(NOBODY) + ' "$@"', "sh")
    t.expect_saved()


def read_only_as_root(t):
    # Root may write any file, but a file without a write bit is read-only.
    need_root()
    t.fresh()
    os.chmod(t.file, 0o444)
    t.run()
    t.expect_kept(EACCES)


def other_writer(t):
    # Another program (one that takes no lock) writes the file while the
    # save's new text is being synced: the save sees the change and starts
    # again on the new bytes, so both changes are in the file.
    t.fresh()
    other = read(EXAMPLE).replace(b'fontSize="12"', b'fontSize="9"', 1)
    writer = threading.Timer(0.3, write, (t.file, other))
    writer.start()
    t.run(*inject("fdatasync:delay_enter=800000:when=1"))
    writer.join()
    changes = read(t.file).count(b'fontSize="9"')
    t.check(t.status == 0 and changes, f"exit {t.status}; {changes} of the other program's change")
    t.expect_saved()


# Names that are not files, and files that are not configurations.
def fifo(t):
    t.fresh()
    os.unlink(t.file)
    os.mkfifo(t.file)
    t.run()
    t.check(t.status == 1 and "not a regular file" in t.err and stat.S_ISFIFO(os.stat(t.file).st_mode),
            f"exit {t.status}")


def no_settings(t):
    t.fresh()
    utf16 = b"\377\376<\000c\000o\000n\000f\000i\000g\000>\000\r\000\n\000"
    write(t.file, utf16)
    t.run()
    t.check(t.status == 3 and "none of the settings" in t.err and read(t.file) == utf16, f"exit {t.status}")


def above_size_limit(t):
    t.fresh()
    os.truncate(t.file, 300 << 20)
    t.run(args=["show"])
    t.check(t.status == 1 and "larger than 256 MiB" in t.err, f"exit {t.status}")


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def save_past_size_limit(t):
    # A text that would be larger than the limit is not saved, so that what
    # is saved can always be read back: a file of exactly 256 MiB without a
    # final line break would gain one.
    t.fresh()
    head = read(EXAMPLE).replace(b"</config>", b"").rstrip(b"\r\n") + b"\r\n"
    tail = b"</config>"
    line = b"\t<!-- " + b"x" * 1000 + b" -->\r\n"
    filling = (256 << 20) - len(head) - len(tail)
    lines = (filling - 10) // len(line)
    last = b"\t<!--" + b"x" * (filling - lines * len(line) - 10) + b"-->\r\n"
    with open(t.file, "wb") as out:
        out.write(head + line * lines + last + tail)
    size_before, sum_before = os.path.getsize(t.file), sha256(t.file)
    # A value of the same length: only the final line break makes the text longer.
    t.run(args=["set", "friendlyIcon.fontSize=14"])
    ok = (t.status == 1 and "would be larger than 256 MiB" in t.err and sha256(t.file) == sum_before
          and not t.others_in())
    size_now = os.path.getsize(t.file)
    os.unlink(t.file)
    t.check(ok, f"a save that would pass the size limit is refused ({size_before} bytes read): "
                f"exit {t.status}, now {size_now} bytes")


# The file size limit of the process (ulimit -f, 1 KiB here; the file is
# larger): a write fails with "File too large" where SIGXFSZ would end the
# program halfway.
def backup_size_limited(t):
    t.fresh()
    state = os.path.join(t.work, "state")
    os.mkdir(state, 0o700)
    t.run("env", "-u", "VYX_NO_BACKUP", "XDG_STATE_HOME=" + state, *SIZE_LIMITED)
    t.expect_kept(EFBIG)


def size_limited_in_place(t):
    # Written in place (a second name), the limit is met before the file is
    # touched: not a byte of it is written.
    t.fresh()
    os.link(t.file, os.path.join(t.work, "row-link"))
    stamp_before = os.stat(t.file).st_mtime_ns
    t.run(*SIZE_LIMITED)
    t.check(not (os.stat(t.file).st_mtime_ns != stamp_before and t.status == 1),
            "the file was written before the limit was met")
    t.expect_kept(EFBIG)


def out_of_memory(t):
    # Memory runs out (an address-space limit below what a 200 MB file needs).
    t.fresh()
    line = b"\t<!-- " + b"x" * 1000 + b" -->\r\n"
    with open(t.file, "wb") as out:
        out.write(read(EXAMPLE).replace(b"</config>", b""))
        for _ in range(200):
            out.write(line * 1000)
        out.write(b"</config>")
    t.run("bash", "-c", 'ulimit -v 300000 && exec "$@"', "sh", args=["set", "friendlyIcon.fontSize=14"])
    ok = t.status == 1 and "not enough memory" in t.err and not t.others_in()
    os.unlink(t.file)
    t.check(ok, f"exit {t.status}")


def show_to_full_device(t):
    # Output that cannot be written.
    t.fresh()
    with open("/dev/full", "wb") as full:
        t.run(args=["show"], stdout=full)
    t.check(t.status == 1 and ENOSPC in t.err, f"exit {t.status}")


def folder_not_file(t):
    # The file is a folder, or gone.
    t.fresh()
    os.unlink(t.file)
    os.mkdir(t.file)
    t.run()
    t.check(t.status == 1 and os.path.isdir(t.file) and os.listdir(t.dir) == ["vyxConfig.xml"],
            f"exit {t.status}")


# name, what it shows, steps; rows marked "big" write files of hundreds of MB
# and take turns (a CTest resource lock).
ROWS = [
    # One failing system call of a real save.
    ("write-enospc", "write fails with ENOSPC", through(inject("write:error=ENOSPC:when=1"), ENOSPC)),
    ("write-eio", "write fails with EIO", through(inject("write:error=EIO:when=1"), EIO)),
    ("fdatasync-eio", "fdatasync fails with EIO", through(inject("fdatasync:error=EIO:when=1"), EIO)),
    ("rename-eio", "rename fails", through(inject("rename:error=EIO:when=1"), EIO)),
    ("fchmod-eperm", "the old permission bits are refused: written in place", fchmod_refused),
    ("fchmod-eio", "the old permission bits cannot be set", through(inject("fchmod:error=EIO:when=1"), EIO)),
    ("temp-create-enospc", "the temporary file cannot be created", temp_file_cannot_be_created),
    ("temp-name-eio", "the temporary file cannot be named", temp_file_cannot_be_named),
    ("no-tmpfile", "no unnamed temporary files on this file system: a named one serves", named_temp_serves),
    ("named-temp-enospc", "the named temporary file meets a full disk", named_temp_full_disk),
    ("folder-synced", "the folder is synced after the rename", folder_synced),
    ("named-temp-close-eio", "closing a named temporary file fails with EIO", named_temp_close_fails),
    # A real full disk.
    ("full-disk", "a full disk (tmpfs)", full_disk),
    ("full-disk-in-place", "a full disk, written in place", full_disk_in_place),
    # Permissions, as an unprivileged user.
    ("read-only-file", "a read-only file", as_nobody(file_mode=0o444, reason=EACCES)),
    ("read-only-file-and-folder", "a read-only file in a read-only folder",
     as_nobody(file_mode=0o444, dir_mode=0o555, reason=EACCES)),
    ("read-only-folder", "a writable file in a read-only folder is written in place", as_nobody(dir_mode=0o555)),
    ("in-place-write-eio", "a write in place fails with EIO",
     as_nobody(dir_mode=0o555, faults=["write:error=EIO:when=1"], reason=EIO)),
    ("in-place-fdatasync-eio", "a write in place fails to sync",
     as_nobody(dir_mode=0o555, faults=["fdatasync:error=EIO:when=1"], reason=EIO)),
    ("file-store-unprivileged", "the file store tests as an unprivileged user", file_store_unprivileged),
    ("acl-kept", "an ACL is kept, and the group bits stay as they were", acl_kept),
    ("default-acl", "a default ACL of the folder is not taken by the new file", default_acl),
    ("xattr-kept", "a user.* attribute is kept", user_attribute()),
    ("xattr-in-place", "an attribute that cannot be copied: written in place",
     user_attribute(faults=["fsetxattr:error=EPERM"], in_place=True)),
    # A member of the file's group saves another user's file.
    ("group-member", "owner and group are kept when a group member saves",
     another_users_file(0o777, 1400, 1700, ["setpriv", "--reuid=1500", "--regid=1600", "--groups=1700"])),
    # Another user's writable file in a sticky folder.
    ("sticky-folder", "another user's file in a sticky folder", another_users_file(0o1777, 1400, 1400, NOBODY)),
    ("hard-link", "a file with a second name (hard link) is written in place", hard_link),
    ("long-name-link", "a link to a file with a very long name", long_name_link),
    ("bind-mount", "a bind-mounted file is written in place", bind_mounted),
    ("fat-image", "a FAT image (fusefat): the permission bits cannot be changed", fat_image),
    ("chmod-deny-600", "bindfs --chmod-deny, a file of mode 600", chmod_deny(0o600)),
    ("chmod-deny-644", "bindfs --chmod-deny, a file of mode 644", chmod_deny(0o644)),
    ("no-proc", "no /proc: a named temporary file serves", no_proc),
    ("read-only-root", "a read-only file, saved by root", read_only_as_root),
    # rename refused (as a bind mount or a sticky folder refuses it): in place.
    ("rename-ebusy", "rename refused with EBUSY: written in place", through(inject("rename:error=EBUSY:when=1"))),
    ("other-writer", "another program writes the file during the save: the save starts again", other_writer),
    ("fifo", "a FIFO is not a regular file", fifo),
    ("no-settings", "a file with none of the settings is not written", no_settings),
    ("above-size-limit", "a file above the size limit is refused", above_size_limit),
    ("save-past-size-limit", "a save that would pass the size limit is refused", save_past_size_limit, "big"),
    ("ulimit-f", "the file size limit (ulimit -f)", through(SIZE_LIMITED, EFBIG)),
    ("ulimit-f-backup", "the file size limit met by the backup", backup_size_limited),
    ("ulimit-f-in-place", "the file size limit, written in place", size_limited_in_place),
    ("out-of-memory", "memory running out is said in a sentence", out_of_memory, "big"),
    ("show-full-device", "show to a full device fails with a sentence", show_to_full_device),
    ("folder", "the file is a folder", folder_not_file),
]


def run_row(build, cli_source, entry):
    name, what, steps = entry[:3]
    # Every row has a scratch folder of its own, so that rows run in parallel.
    work = tempfile.mkdtemp(prefix=f"vyx-faults-{name}.", dir=os.environ.get("TMPDIR", "/tmp"))
    os.chmod(work, 0o755)
    t = Row(work, os.path.join(work, "vyx-config"))
    t.build = build
    try:
        # The binary is copied so that an unprivileged user can run it from anywhere.
        shutil.copyfile(cli_source, t.cli)
        os.chmod(t.cli, 0o755)
        steps(t)
        print(f"ok    {what}")
        return 0
    except Skipped as e:
        print(f"skip  {what}: {e}")
        return SKIPPED
    except Exception as e:  # a check that failed, or a step that could not be done
        print(f"FAIL  {what}: {e}")
        if t.err:
            print(f"      stderr: {t.err}")
        return 1
    finally:
        t.unmount()
        subprocess.run(["chmod", "-R", "u+rwx", work], stderr=subprocess.DEVNULL)
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", help="the build folder (its cli/vyx-config is tested)")
    ap.add_argument("--list", action="store_true", help="print each row's name (and 'big')")
    ap.add_argument("rows", nargs="*", help="the rows to run (default: all)")
    args = ap.parse_args()
    if args.list:
        for entry in ROWS:
            print(" ".join([entry[0]] + list(entry[3:])))
        return 0
    if not args.build:
        ap.error("--build is needed")
    build = os.path.abspath(args.build)
    # The rows fault the save itself; the backup it keeps first has tests of its own.
    os.environ["VYX_NO_BACKUP"] = "1"
    by_name = {entry[0]: entry for entry in ROWS}
    unknown = [r for r in args.rows if r not in by_name]
    if unknown:
        ap.error("no such row: " + ", ".join(unknown))
    chosen = [by_name[r] for r in args.rows] if args.rows else ROWS
    results = [run_row(build, os.path.join(build, "cli", "vyx-config"), e) for e in chosen]
    if len(chosen) == 1:
        return results[0]
    print(f"faults: {results.count(0)} passed, {results.count(1)} failed, {results.count(SKIPPED)} skipped")
    return 1 if 1 in results else 0


if __name__ == "__main__":
    sys.exit(main())
