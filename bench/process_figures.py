#!/usr/bin/env python3
"""Whole-process timings on the reference file, with hyperfine: vyx-config
show and set beside /bin/true, xmllint --noout, the plain save (a temporary
file in the same folder, fdatasync, rename, fsync of the folder: the floor for
a save a crash cannot tear) and the plain writer (truncate, write, fdatasync
in place: the floor for any save).

Usage: process_figures.py --cli PATH --plain-save PATH --plain-write PATH
                          --reference vyxConfig.xml
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--plain-save", required=True)
    ap.add_argument("--plain-write", required=True)
    ap.add_argument("--reference", required=True)
    ap.add_argument("--runs", type=int, default=300)
    args = ap.parse_args()

    work = tempfile.mkdtemp(prefix="vyx-process-", dir=os.environ.get("VYX_BENCH_DIR"))
    try:
        show_dir = os.path.join(work, "show")
        set_dir = os.path.join(work, "set")
        plain_dir = os.path.join(work, "plain")
        # A save keeps a backup of the bytes it replaces, in the state folder.
        os.environ["XDG_STATE_HOME"] = os.path.join(work, "state")
        changed_dir = os.path.join(work, "changed")
        for d in (show_dir, set_dir, plain_dir, changed_dir):
            os.mkdir(d)
            shutil.copy(args.reference, os.path.join(d, "vyxConfig.xml"))
        # What set writes: the reference file with its final CR LF.
        subprocess.run([args.cli, "-C", set_dir, "set", "friendlyIcon.fontSize=10"], check=True)
        saved = os.path.join(work, "saved.xml")
        shutil.copy(os.path.join(set_dir, "vyxConfig.xml"), saved)

        commands = {
            "/bin/true": "/bin/true",
            "vyx-config show": f"{args.cli} -C {show_dir} show",
            "xmllint --noout": f"xmllint --noout {show_dir}/vyxConfig.xml",
            "plain save": f"{args.plain_save} {saved} {plain_dir}/vyxConfig.xml",
            "plain writer": f"{args.plain_write} {saved} {plain_dir}/vyxConfig.xml",
            "vyx-config set": f"{args.cli} -C {set_dir} set friendlyIcon.fontSize=10",
        }
        out = os.path.join(work, "hyperfine.json")
        cmd = ["hyperfine", "-N", "--style", "none", "--warmup", "20", "--runs", str(args.runs),
               "--export-json", out]
        for name, c in commands.items():
            cmd += ["-n", name, c]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            results = {r["command"]: r for r in json.load(f)["results"]}
        # A save that changes the bytes (the reference file gains its final
        # CR LF) keeps a backup first; the file is put back before each run.
        changed = {
            "plain save, put back": f"{args.plain_save} {saved} {changed_dir}/vyxConfig.xml",
            "set, backup kept": f"{args.cli} -C {changed_dir} set friendlyIcon.fontSize=10",
            "set, --no-backup": f"{args.cli} -C {changed_dir} --no-backup set friendlyIcon.fontSize=10",
        }
        cmd = ["hyperfine", "-N", "--style", "none", "--warmup", "20", "--runs", str(args.runs),
               "--prepare", f"cp {args.reference} {changed_dir}/vyxConfig.xml",
               "--export-json", out]
        for name, c in changed.items():
            cmd += ["-n", name, c]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            results.update({r["command"]: r for r in json.load(f)["results"]})
        commands.update(changed)
        backups = sum("!changed!" in name
                      for name in os.listdir(os.path.join(work, "state", "vyx-editor", "backups")))
        fs = subprocess.run(["stat", "-f", "-c", "%T", work], capture_output=True,
                            text=True).stdout.strip()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    med = {name: results[name]["median"] * 1000 for name in commands}
    print(f"\nWhole processes on the reference file ({args.runs} runs each, median; "
          f"files on {fs}; load average {' '.join(f'{x:.1f}' for x in os.getloadavg())})")
    print(f"{'command':<20} {'median ms':>10} {'mean ms':>9} {'stddev':>8}")
    for name in commands:
        r = results[name]
        print(f"{name:<20} {med[name]:>10.3f} {r['mean'] * 1000:>9.3f} {r['stddev'] * 1000:>8.3f}")
    goals = [
        ("show within 2x /bin/true", med["vyx-config show"] / med["/bin/true"], 2.0),
        ("set within 1.3x the plain save", med["vyx-config set"] / med["plain save"], 1.3),
        ("set, backup kept, within 1.3x", med["set, backup kept"] / med["plain save, put back"],
         1.3),
        ("set, --no-backup, within 1.3x", med["set, --no-backup"] / med["plain save, put back"],
         1.3),
        ("show faster than xmllint --noout", med["vyx-config show"] / med["xmllint --noout"], 1.0),
        ("set faster than xmllint --noout", med["vyx-config set"] / med["xmllint --noout"], 1.0),
    ]
    print(f"set is {med['vyx-config set'] / med['plain writer']:.2f}x the plain writer")
    print(f"Backups of the changed file kept after the runs: {backups} (at most 20)")
    print("Goals:")
    for text, ratio, limit in goals:
        print(f"  {text:<34} {ratio:5.2f}x  {'met' if ratio <= limit else 'NOT met'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
