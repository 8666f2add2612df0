#!/usr/bin/env python3
"""Window figures under Xvfb: the editor beside a bare Qt window of the same
size with about ninety plain widgets (bench/bare_window.cpp).

For each program: time from start to its window being mapped (MapNotify on the
root window, watched with xev), time to the first read of vyxConfig.xml (the
first pass; inotify), peak resident memory (VmHWM) and CPU use over an idle
minute (the sum of every thread's run time from /proc, in nanoseconds).

Usage: window_figures.py --editor PATH --bare PATH --reference vyxConfig.xml
       [--starts N] [--idle SECONDS]
"""

import argparse
import ctypes
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

IN_CLOSE_NOWRITE = 0x10


class FileReads:
    """The moment of the first close, after reading, of a file in a folder."""

    def __init__(self, folder, name):
        libc = ctypes.CDLL("libc.so.6", use_errno=True)
        self.fd = libc.inotify_init1(os.O_CLOEXEC)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, folder.encode(), IN_CLOSE_NOWRITE) < 0:
            raise OSError(ctypes.get_errno(), "inotify")
        self.name = name.encode()
        self.first = None
        self.event = threading.Event()
        threading.Thread(target=self._watch, daemon=True).start()

    def _watch(self):
        while True:
            try:
                data = os.read(self.fd, 4096)
            except OSError:
                return
            at = time.perf_counter()
            i = 0
            while i + 16 <= len(data):
                _, _, _, n = struct.unpack_from("iIII", data, i)
                name = data[i + 16:i + 16 + n].rstrip(b"\0")
                i += 16 + n
                if name == self.name and self.first is None:
                    self.first = at
                    self.event.set()

    def close(self):
        os.close(self.fd)


class Maps:
    """The moment of the first MapNotify on the root window after start."""

    def __init__(self, display):
        env = dict(os.environ, DISPLAY=display)
        self.proc = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
        self.first = None
        self.event = threading.Event()
        threading.Thread(target=self._watch, daemon=True).start()
        time.sleep(0.3)  # xev has selected its events

    def _watch(self):
        for line in self.proc.stdout:
            if line.startswith(b"MapNotify") and self.first is None:
                self.first = time.perf_counter()
                self.event.set()

    def close(self):
        self.proc.kill()
        self.proc.wait()


def cpu_ns(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def peak_rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def start(program, folder, display):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    return subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def measure_start(program, folder, display, reads_file):
    maps = Maps(display)
    reads = FileReads(folder, "vyxConfig.xml") if reads_file else None
    t0 = time.perf_counter()
    proc = start(program, folder, display)
    shown = maps.event.wait(10)
    first_pass = reads.event.wait(10) if reads else False
    time.sleep(0.5)
    rss = peak_rss_kb(proc.pid) if proc.poll() is None else 0
    stop(proc)
    maps.close()
    if reads:
        reads.close()
    return ((maps.first - t0) * 1000 if shown else None,
            (reads.first - t0) * 1000 if first_pass else None, rss)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--editor", required=True)
    ap.add_argument("--bare", required=True)
    ap.add_argument("--reference", required=True)
    ap.add_argument("--starts", type=int, default=10)
    ap.add_argument("--idle", type=float, default=60)
    args = ap.parse_args()

    args.editor, args.bare = os.path.abspath(args.editor), os.path.abspath(args.bare)
    programs = [("bare Qt window", args.bare, False)]
    if os.access(args.editor, os.X_OK):
        programs.append(("editor", args.editor, True))
    else:
        print(f"editor: not built ({args.editor})")
    if not os.access(args.bare, os.X_OK):
        print(f"bare Qt window: not built ({args.bare})")
        return 0

    display = f":{90 + os.getpid() % 100}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    work = tempfile.mkdtemp(prefix="vyx-window-")
    try:
        time.sleep(1)
        rows = {}
        for name, program, reads_file in programs:
            folder = os.path.join(work, name.replace(" ", "-"))
            os.mkdir(folder)
            shutil.copy(args.reference, os.path.join(folder, "vyxConfig.xml"))
            warm = start(program, folder, display)  # the page cache
            time.sleep(1)
            stop(warm)
            shown, passed, rss = [], [], []
            for _ in range(args.starts):
                s, p, r = measure_start(program, folder, display, reads_file)
                if s is not None:
                    shown.append(s)
                if p is not None:
                    passed.append(p)
                rss.append(r)
            rows[name] = {"folder": folder, "program": program,
                          "shown": statistics.median(shown) if shown else None,
                          "pass": statistics.median(passed) if passed else None,
                          "rss": max(rss)}

        # Idle: every program at once, for the same minute.
        procs = {name: start(rows[name]["program"], rows[name]["folder"], display)
                 for name in rows}
        time.sleep(3)
        before = {name: cpu_ns(p.pid) for name, p in procs.items()}
        t0 = time.perf_counter()
        time.sleep(args.idle)
        took = time.perf_counter() - t0
        for name, p in procs.items():
            rows[name]["idle"] = (cpu_ns(p.pid) - before[name]) / (took * 1e9) * 100
            rows[name]["rss"] = max(rows[name]["rss"], peak_rss_kb(p.pid))
            stop(p)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    def fmt(v, unit):
        return "n/a" if v is None else f"{v:.1f} {unit}"

    print(f"\nWindow under Xvfb (median of {args.starts} starts; idle over {args.idle:.0f} s)")
    print(f"{'program':<16} {'window shown':>13} {'first pass':>11} {'peak RSS':>10} {'idle CPU':>9}")
    for name, r in rows.items():
        print(f"{name:<16} {fmt(r['shown'], 'ms'):>13} {fmt(r['pass'], 'ms'):>11} "
              f"{r['rss'] / 1024:>7.1f} MB {r['idle']:>8.3f}%")
    if "editor" in rows:
        e, b = rows["editor"], rows["bare Qt window"]
        print("Goals: shown within 1.3x the bare window, peak RSS within 1.3x, idle below 0.1% of a core")
        if e["shown"] and b["shown"]:
            print(f"  shown   {e['shown'] / b['shown']:.2f}x  {'met' if e['shown'] <= 1.3 * b['shown'] else 'NOT met'}")
        print(f"  RSS     {e['rss'] / b['rss']:.2f}x  {'met' if e['rss'] <= 1.3 * b['rss'] else 'NOT met'}")
        print(f"  idle    {e['idle']:.3f}%  {'met' if e['idle'] < 0.1 else 'NOT met'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
