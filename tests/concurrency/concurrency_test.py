#!/usr/bin/env python3
"""Concurrency test: pairs of `vyx-config set` started at the same moment on
one file. Cooperating savers take turns on the file, so every change whose
command exits 0 is in the file afterwards, unless a later saved change of
the same setting replaced it; the file is always one whole save's bytes, and
nothing else (no temporary file, no lock file) is left in the folder.

Half of the pairs change two different elements, half the same one.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

DIFFERENT = (("friendlyIcon.fontSize", b'fontSize="10"', "14"),
             ("enemyIcon.fontSize", b'fontSize="12"', "16"))
SAME = (("self.showVisibilityCircle", b'showVisibilityCircle="all"', "air"),
        ("self.showVisibilityCircle", b'showVisibilityCircle="all"', "ship"))


def saved_bytes(reference, changes):
    """The file after these changes were saved one after the other."""
    out = reference
    for _, old, new in changes:
        key = old.split(b"=")[0]
        out = out.replace(old, key + b'="' + new.encode() + b'"', 1)
    return out + b"\r\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--reference", required=True)
    ap.add_argument("--pairs", type=int, default=200)
    args = ap.parse_args()
    with open(args.reference, "rb") as f:
        reference = f.read()

    work = tempfile.mkdtemp(prefix="vyx-concurrency.")
    target = os.path.join(work, "vyxConfig.xml")
    counts = {"both": 0, "one failed": 0, "lost": 0, "torn": 0, "stray": 0}
    try:
        for trial in range(args.pairs):
            pair = DIFFERENT if trial % 2 == 0 else SAME
            with open(target, "wb") as f:
                f.write(reference)
            procs = [subprocess.Popen([args.cli, "-C", work, "set", f"{k}={v}"],
                                      stderr=subprocess.PIPE) for k, _, v in pair]
            codes = [p.wait() for p in procs]
            for p in procs:
                p.stderr.close()
            with open(target, "rb") as f:
                got = f.read()
            if os.listdir(work) != ["vyxConfig.xml"]:
                counts["stray"] += 1
            ok = [c for c, code in zip(pair, codes) if code == 0]
            # Every order of the successful saves is a possible outcome.
            outcomes = [saved_bytes(reference, ok), saved_bytes(reference, ok[::-1])]
            if not ok:
                outcomes = [reference]
            if got in outcomes:
                counts["both" if len(ok) == 2 else "one failed"] += 1
            elif got in (saved_bytes(reference, [c]) for c in pair) or got == reference:
                counts["lost"] += 1
            else:
                counts["torn"] += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"concurrency: {args.pairs} pairs (half on different elements, half on the same): "
          f"{counts['both']} with both saved, {counts['one failed']} with a failure reported, "
          f"{counts['lost']} changes lost, {counts['torn']} torn, {counts['stray']} with stray files")
    if counts["lost"] or counts["torn"] or counts["stray"]:
        sys.exit("concurrency: FAILED")


if __name__ == "__main__":
    main()
