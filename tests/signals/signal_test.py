#!/usr/bin/env python3
"""Signal test: every signal whose default action ends a program, sent to
`vyx-config set` at a random moment of a save on a file system without
unnamed temporary files (where the save writes a named temporary file beside
the target). The file must be the old or the new bytes, no temporary file may
be left, and the program must end as the signal asks (killed by it), unless it
was done before the signal came.
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kill"))
from kill_test import big_config  # noqa: E402


# The signals whose default action ends the program (SIGXFSZ aside: the save
# ignores it, so that a write past the size limit fails instead).
ENDING_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGALRM,
                  signal.SIGXCPU, signal.SIGUSR1, signal.SIGUSR2, signal.SIGVTALRM,
                  signal.SIGPROF, signal.SIGPIPE, signal.SIGABRT, signal.SIGPOLL,
                  signal.SIGRTMIN)


def default_signals():
    for sig in ENDING_SIGNALS:
        signal.signal(sig, signal.SIG_DFL)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--cli", required=True)
    ap.add_argument("--reference", required=True)
    ap.add_argument("--folder", required=True, help="an empty folder on the file system to test")
    ap.add_argument("--trials", type=int, default=40, help="trials per signal")
    ap.add_argument("--size", type=int, default=16 << 20)
    ap.add_argument("--seed", type=int, default=None)
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    print(f"signal test: seed {seed}")

    target = os.path.join(args.folder, "vyxConfig.xml")
    try:
        fd = os.open(args.folder, os.O_TMPFILE | os.O_WRONLY, 0o600)
        os.close(fd)
        sys.exit("signal test: this file system has unnamed temporary files; it tests nothing")
    except OSError:
        pass

    with open(args.reference, "rb") as f:
        before = big_config(f.read(), args.size)
    cli = [args.cli, "-C", args.folder, "set", "friendlyIcon.fontSize=14"]

    def lay():
        for entry in os.listdir(args.folder):
            os.unlink(os.path.join(args.folder, entry))
        with open(target, "wb") as f:
            f.write(before)

    lay()
    took = []
    for _ in range(3):
        lay()
        start = time.perf_counter()
        subprocess.run(cli, check=True)
        took.append(time.perf_counter() - start)
    with open(target, "rb") as f:
        after = f.read()
    span = sorted(took)[1] * 1.1

    failed = False
    for sig in ENDING_SIGNALS:
        counts = {"old": 0, "new": 0, "torn": 0, "ended by it": 0, "done first": 0, "other": 0}
        stray = 0
        for _ in range(args.trials):
            lay()
            # Each signal at its default action in the program, as a shell in
            # a terminal leaves it (a background job of a script starts with
            # SIGINT and SIGQUIT ignored, and the save leaves ignored signals alone).
            proc = subprocess.Popen(cli, stderr=subprocess.DEVNULL, preexec_fn=default_signals)
            time.sleep(rng.uniform(0, span))
            proc.send_signal(sig)
            code = proc.wait()
            with open(target, "rb") as f:
                now = f.read()
            counts["old" if now == before else "new" if now == after else "torn"] += 1
            counts["ended by it" if code == -sig else "done first" if code == 0 else "other"] += 1
            stray += sum(1 for e in os.listdir(args.folder) if e != "vyxConfig.xml")
        print(f"{sig.name}: {args.trials} trials, save {span / 1.1 * 1000:.0f} ms: "
              f"{counts['old']} old, {counts['new']} new, {counts['torn']} torn, "
              f"{stray} stray temporary files; {counts['ended by it']} ended by the signal, "
              f"{counts['done first']} done before it, {counts['other']} other exits")
        if counts["torn"] or stray or counts["other"]:
            failed = True
    if failed:
        print("signal test: FAILED")
        return 1
    print("signal test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
