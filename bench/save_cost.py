#!/usr/bin/env python3
"""What a save costs: vyx-config set on the reference file beside the plain
safe save (temporary file in the same folder, fdatasync, rename, fsync of the
folder: the floor of a save a crash cannot tear) and the plain writer
(truncate, write, fdatasync in place), with and without the backup it keeps,
in rounds that run every command once in a shuffled order, so that a busy
machine slows them all alike. Before each run the file is put back, so that
the save changes its bytes and keeps a backup (but "set, same bytes").

Usage: save_cost.py --cli PATH --plain-save PATH --plain-write PATH
                    --reference vyxConfig.xml [--rounds N]
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--plain-save", required=True)
    ap.add_argument("--plain-write", required=True)
    ap.add_argument("--reference", required=True)
    ap.add_argument("--rounds", type=int, default=400)
    args = ap.parse_args()

    work = tempfile.mkdtemp(prefix="vyx-save-cost-", dir=os.environ.get("VYX_BENCH_DIR"))
    shm = tempfile.mkdtemp(prefix="vyx-save-cost-", dir="/dev/shm") if os.path.isdir("/dev/shm") else None
    try:
        folder = os.path.join(work, "game")
        os.mkdir(folder)
        target = os.path.join(folder, "vyxConfig.xml")
        shutil.copy(args.reference, target)
        env = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"))
        subprocess.run([args.cli, "-C", folder, "--no-backup", "set", "friendlyIcon.fontSize=10"],
                       check=True, env=env)
        saved = os.path.join(work, "saved.xml")
        shutil.copy(target, saved)
        set_cmd = [args.cli, "-C", folder, "set", "friendlyIcon.fontSize=10"]
        commands = {
            "plain save": ([args.plain_save, saved, target], env, True),
            "plain writer": ([args.plain_write, saved, target], env, True),
            "set, backup kept": (set_cmd, env, True),
            "set, --no-backup": ([args.cli, "-C", folder, "--no-backup", "set",
                                  "friendlyIcon.fontSize=10"], env, True),
            "set, same bytes": (set_cmd, env, False),
        }
        if shm:
            commands["set, backup on tmpfs"] = (set_cmd, dict(env, XDG_STATE_HOME=shm), True)
        times = {name: [] for name in commands}
        order = list(commands.items())
        for _ in range(args.rounds):
            random.shuffle(order)
            for name, (cmd, cmd_env, put_back) in order:
                if put_back:
                    shutil.copy(args.reference, target)
                start = time.perf_counter()
                subprocess.run(cmd, check=True, env=cmd_env)
                times[name].append(time.perf_counter() - start)
        kept = len(os.listdir(os.path.join(work, "state", "vyx-editor", "backups")))
        fs = subprocess.run(["stat", "-f", "-c", "%T", work], capture_output=True,
                            text=True).stdout.strip()
    finally:
        shutil.rmtree(work, ignore_errors=True)
        if shm:
            shutil.rmtree(shm, ignore_errors=True)

    plain = statistics.median(times["plain save"])
    write = statistics.median(times["plain writer"])
    print(f"\nSave cost on the reference file ({args.rounds} shuffled rounds, files on {fs}; "
          "times include starting the process from Python; load average "
          f"{' '.join(f'{x:.1f}' for x in os.getloadavg())})")
    print(f"{'command':<22} {'median ms':>10} {'min ms':>8} {'/ save':>7} {'/ write':>8}")
    for name, t in times.items():
        m = statistics.median(t)
        print(f"{name:<22} {m * 1000:>10.3f} {min(t) * 1000:>8.3f} {m / plain:>6.2f}x "
              f"{m / write:>7.2f}x")
    backup = statistics.median(times["set, backup kept"]) - statistics.median(times["set, --no-backup"])
    print(f"The backup adds {backup * 1000:.2f} ms to a set; backups kept: {kept} (at most 20)")
    print("Goal: set within 1.3x the plain save:")
    for name in ("set, backup kept", "set, --no-backup", "set, same bytes"):
        ratio = statistics.median(times[name]) / plain
        print(f"  {name:<20} {ratio:5.2f}x  {'met' if ratio <= 1.3 else 'NOT met'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
