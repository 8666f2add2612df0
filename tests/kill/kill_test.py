#!/usr/bin/env python3
"""Kill test: a save killed with SIGKILL at a random moment leaves the file
byte for byte as it was before or after that save, and nothing else.

Each trial lays a copy of a 16 MB configuration file in a scratch folder,
starts `vyx-config set` on it, kills it at a random moment within the time a
whole save takes, and compares the file with the bytes before and after the
save. The control runs the same trials with a plain truncate-and-write
program: it must tear the file, or the test could not tell.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

FILLER_COMMENT = (b"\t\t<!-- a long comment line the editor carries along unchanged, "
                  b"with some words in it and a path ./images/none.png -->\r\n")
FILLER_ELEMENT = (b'\t\t<unknownElement first="0x123456" second="some text" third="12" '
                  b'fourth="true" fifth="./images/other.png"/>\r\n')


def big_config(reference: bytes, size: int) -> bytes:
    """The reference document with comment and unknown-element lines between
    its lines, up to about `size` bytes."""
    lines = reference.split(b"\r\n")
    per_gap = max(0, (size - len(reference)) // (len(lines) - 1)) // len(FILLER_COMMENT + FILLER_ELEMENT)
    fill = (FILLER_COMMENT + FILLER_ELEMENT) * per_gap
    return (b"\r\n" + fill).join(lines)


def run_trials(name, command, before, after, folder, trials, stop_at_torn, seed):
    """Runs `trials` killed saves; returns (counts, stray) where counts maps
    'old', 'new' and 'torn' to numbers of trials."""
    target = os.path.join(folder, "vyxConfig.xml")
    rng = random.Random(seed)

    def lay():
        for entry in os.listdir(folder):
            os.unlink(os.path.join(folder, entry))
        with open(target, "wb") as f:
            f.write(before)

    # How long one whole save takes, to draw the kill moments from.
    took = []
    for _ in range(3):
        lay()
        start = time.perf_counter()
        subprocess.run(command, check=True)
        took.append(time.perf_counter() - start)
        with open(target, "rb") as f:
            if f.read() != after:
                sys.exit(f"{name}: an unkilled save did not write the expected bytes")
    span = sorted(took)[1] * 1.1

    counts = {"old": 0, "new": 0, "torn": 0}
    stray = 0
    done = 0
    for _ in range(trials):
        lay()
        proc = subprocess.Popen(command)
        time.sleep(rng.uniform(0, span))
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        with open(target, "rb") as f:
            now = f.read()
        counts["old" if now == before else "new" if now == after else "torn"] += 1
        stray += sum(1 for e in os.listdir(folder) if e != "vyxConfig.xml")
        done += 1
        if stop_at_torn and counts["torn"] > 0:
            break
    print(f"{name}: {done} trials, save {span / 1.1 * 1000:.0f} ms: "
          f"{counts['old']} old, {counts['new']} new, {counts['torn']} torn, "
          f"{stray} stray temporary files")
    return counts, stray


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--cli", required=True, help="the vyx-config program")
    ap.add_argument("--control", required=True, help="the plain truncate-and-write program")
    ap.add_argument("--reference", required=True, help="the reference vyxConfig.xml")
    ap.add_argument("--trials", type=int, default=500)
    ap.add_argument("--control-trials", type=int, default=200)
    ap.add_argument("--control-all", action="store_true",
                    help="run every control trial instead of stopping at the first torn file")
    ap.add_argument("--size", type=int, default=16 << 20)
    ap.add_argument("--seed", type=int, default=None)
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print(f"kill test: seed {seed}")

    with open(args.reference, "rb") as f:
        reference = f.read()
    before = big_config(reference, args.size)
    work = tempfile.mkdtemp(prefix="vyx-kill-")
    try:
        folder = os.path.join(work, "config")
        os.mkdir(folder)
        # The bytes after the save: one unkilled run on a copy.
        with open(os.path.join(folder, "vyxConfig.xml"), "wb") as f:
            f.write(before)
        cli = [args.cli, "-C", folder, "set", "friendlyIcon.fontSize=14"]
        subprocess.run(cli, check=True)
        with open(os.path.join(folder, "vyxConfig.xml"), "rb") as f:
            after = f.read()
        if after == before:
            sys.exit("the save did not change the file")
        print(f"kill test: file of {len(before)} bytes")

        counts, stray = run_trials("vyx-config set", cli, before, after, folder,
                                   args.trials, False, seed)
        new_bytes = os.path.join(work, "after.xml")
        with open(new_bytes, "wb") as f:
            f.write(after)
        control = [args.control, new_bytes, os.path.join(folder, "vyxConfig.xml")]
        ccounts, _ = run_trials("control (truncate and write)", control, before, after, folder,
                                args.control_trials, not args.control_all, seed + 1)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    ok = True
    if counts["torn"] or stray:
        print("kill test: FAILED: the save left torn or stray files")
        ok = False
    if counts["old"] == 0 or counts["new"] == 0:
        print("kill test: note: the kills did not land both before and after the rename")
    if ccounts["torn"] == 0:
        print("kill test: FAILED: the control was never torn, so the test cannot tell")
        ok = False
    if ok:
        print("kill test: passed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
