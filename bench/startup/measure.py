#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
"""Runs the start-up benchmark's subjects and prints the figures.

Started by bench/startup/run, which builds the subjects, makes the
certificate and starts the display and the session bus. The page is served by
the tests' HTTPS server, and the tests' mock portal answers the camera
request. For each subject and run: a fresh HOME (with the run's trust store),
the clock from just before the process is started to the moment the page
reports its first paint, then the proportional memory (PSS) of every process
the run started, once the page has painted. The subjects take turns, in a rotating order, so that a slower
or busier moment of the machine falls on all of them alike.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# The files that hold most of each engine's shared code.
ENGINE_FILES = ("libQt6WebEngineCore.so", "/usr/lib/chromium/chromium")


class PaintClock:
    """The moment the page last reported its first paint."""

    def __init__(self):
        self.lock = threading.Condition()
        self.since = 0
        self.painted_at = None

    def reset(self, since):
        with self.lock:
            self.since = since
            self.painted_at = None

    def painted(self, at_ns):
        with self.lock:
            # A report that comes late from an earlier run is not this run's.
            if self.painted_at is None and at_ns >= self.since:
                self.painted_at = at_ns
                self.lock.notify_all()

    def wait(self, timeout):
        with self.lock:
            self.lock.wait_for(lambda: self.painted_at is not None, timeout)
            return self.painted_at


def serve_page(args, clock):
    """Starts the HTTPS server on the page's port; its paint reports stop the
    clock. The server stamps each report with the machine's monotonic clock,
    the one the runs are started by."""
    server = subprocess.Popen(
        [sys.executable, args.server, "--cert", args.cert, "--key", args.key, "--pages", args.pages,
         "--start", "start", str(args.port)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    if json.loads(server.stdout.readline() or "{}").get("event") != "listening":
        sys.exit("the page server did not start")

    def read():
        for line in server.stdout:
            event = json.loads(line)
            if event["event"] == "painted":
                clock.painted(event["at_ns"])

    threading.Thread(target=read, daemon=True).start()
    return server


def start_portal(args):
    portal = subprocess.Popen([sys.executable, args.portal, "--delay", str(args.portal_delay)],
                              stdout=subprocess.PIPE, text=True)
    if portal.stdout.readline().strip() != "ready":
        sys.exit("the mock permission portal did not start")
    # It prints each call it gets; read, so that it never blocks on a full pipe.
    threading.Thread(target=portal.stdout.read, daemon=True).start()
    return portal


def boost(session):
    """Puts the run's session first in the CPU scheduler's eye, where the
    bench may (as root), so that other work on a shared machine disturbs the
    subjects less. Every subject gets the same."""
    try:
        with open(f"/proc/{session}/autogroup", "w") as autogroup:
            autogroup.write("-20")
        return True
    except OSError:
        return False


def session_processes(session):
    """The processes whose session is `session` (each run starts one)."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        # After the command's name: state, ppid, pgrp, session.
        if int(fields[3]) == session:
            pids.append(int(entry))
    return pids


def pss_kib(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
                        break
        except OSError:
            pass  # ended since it was listed
    return total


def shares_engine_with_others(session):
    """Whether a process outside the run maps one of the engines' big
    libraries: PSS then splits those pages with it and reads low."""
    inside = set(session_processes(session))
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in inside:
            continue
        try:
            with open(f"/proc/{entry}/maps") as maps:
                if any(name in line for line in maps for name in ENGINE_FILES):
                    return True
        except OSError:
            continue
    return False


def end_session(process):
    """Ends every process of the run's session: asked first, then forced."""
    for sig, grace in ((signal.SIGTERM, 5.0), (signal.SIGKILL, 5.0)):
        for pid in session_processes(process.pid):
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + grace
        while time.monotonic() < deadline:
            if process.poll() is not None and not session_processes(process.pid):
                return
            time.sleep(0.05)
    process.wait()


class Output:
    """A run's output lines with the time each arrived, from a pipe."""

    def __init__(self, stream, started):
        self.lines = []
        self.thread = threading.Thread(target=self.read, args=(stream, started), daemon=True)
        self.thread.start()

    def read(self, stream, started):
        for raw in stream:
            self.lines.append(((time.monotonic_ns() - started) / 1e6, raw.decode(errors="replace").rstrip()))

    def first(self, wanted):
        return next(((ms, line) for ms, line in self.lines if wanted(line)), None)


class Subject:
    def __init__(self, name, argv, env=None, answers_permissions=False):
        self.name = name
        self.argv = argv  # a function of the run's HOME
        self.env = env or {}
        self.answers_permissions = answers_permissions
        self.paint_ms = []
        self.pss_mib = []
        self.permission_lines = []
        self.shared_runs = 0
        self.boosted = False


def is_permission_line(line):
    return line in ("Izin diberikan", "Izin ditolak") or line.startswith("Uncaught error")


def run_once(subject, args, clock, base_env):
    home = tempfile.mkdtemp(prefix="run-", dir=args.work)
    shutil.copytree(args.nssdb, os.path.join(home, ".pki", "nssdb"))
    env = dict(base_env, HOME=home, **subject.env)
    started = time.monotonic_ns()
    clock.reset(since=started)
    process = subprocess.Popen(subject.argv(home), env=env, start_new_session=True, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = Output(process.stdout, started)
    subject.boosted = boost(process.pid)
    try:
        painted = clock.wait(args.timeout)
        if painted is None:
            tail = "\n".join(line for _, line in output.lines[-20:])
            sys.exit(f"{subject.name}: the page did not report a paint within {args.timeout}s\n{tail}")
        time.sleep(args.settle)
        pss = pss_kib(session_processes(process.pid))
        shared = shares_engine_with_others(process.pid)
        if subject.answers_permissions:
            deadline = time.monotonic() + args.portal_delay + 10
            while not output.first(is_permission_line) and time.monotonic() < deadline:
                time.sleep(0.05)
    finally:
        end_session(process)
        output.thread.join(5)
        shutil.rmtree(home, ignore_errors=True)
    return (painted - started) / 1e6, pss / 1024, output, shared


def describe(values, unit, digits=0):
    return (f"{statistics.median(values):8.{digits}f} {unit}  (min {min(values):.{digits}f}, "
            f"max {max(values):.{digits}f})")


def ratio_line(label, ratios, target):
    median = statistics.median(ratios)
    verdict = "meets" if median <= target else "MISSES"
    return (f"  {label:<28} {median:5.2f}  (min {min(ratios):.2f}, max {max(ratios):.2f})"
            f"   target <= {target:.2f}: {verdict}")


def machine():
    with open("/proc/cpuinfo") as cpuinfo:
        model = next((line.split(":", 1)[1].strip() for line in cpuinfo if line.startswith("model name")), "?")
    qt = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "libqt6webenginecore6"], capture_output=True,
                        text=True).stdout
    chromium = subprocess.run(["/usr/bin/chromium", "--version"], capture_output=True, text=True).stdout.strip()
    return f"{model}, {os.cpu_count()} cores; Qt WebEngine {qt}; {chromium}"


def load_average():
    with open("/proc/loadavg") as loadavg:
        return " ".join(loadavg.read().split()[:3])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, required=True)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--server", required=True, help="the HTTPS server")
    parser.add_argument("--pages", required=True, help="the directory of the start page, start.html")
    parser.add_argument("--portal", required=True, help="the mock permission portal")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--nssdb", required=True, help="trust store copied into each run's HOME")
    parser.add_argument("--work", required=True, help="a scratch directory for the runs' HOMEs")
    parser.add_argument("--halvorn", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--portal-delay", type=float, default=2.0)
    parser.add_argument("--settle", type=float, default=1.0, help="seconds after the paint before PSS is read")
    parser.add_argument("--timeout", type=float, default=60.0)
    args = parser.parse_args()

    url = f"https://127.0.0.1:{args.port}/"
    clock = PaintClock()
    server = serve_page(args, clock)
    portal = start_portal(args)

    base_env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "QTWEBENGINE_", "QSG_"))}
    base_env["LANG"] = "C.UTF-8"
    as_root = os.geteuid() == 0
    # Chromium's sandbox cannot run as root; only then is it switched off.
    engine_env = {"QTWEBENGINE_DISABLE_SANDBOX": "1"} if as_root else {}
    chromium_flags = ["--no-first-run", "--disable-background-networking", "--disable-component-update",
                      "--disable-sync", "--window-size=1024,768"] + (["--no-sandbox"] if as_root else [])

    halvorn = Subject("Halvorn", lambda home: [args.halvorn], engine_env, answers_permissions=True)
    chromium = Subject("Chromium --app", lambda home: [args.chromium, f"--user-data-dir={home}/chromium",
                                                        *chromium_flags, f"--app={url}"])
    floor = Subject("Floor (Qt Quick + WebEngineView)", lambda home: [args.floor, url], engine_env)
    subjects = [halvorn, chromium, floor]

    load_before = load_average()
    for round_number in range(args.warmup + args.runs):
        counted = round_number >= args.warmup
        shift = round_number % len(subjects)
        figures = {}
        for subject in subjects[shift:] + subjects[:shift]:
            paint_ms, pss_mib, output, shared = run_once(subject, args, clock, base_env)
            figures[subject] = f"{subject.name.split()[0]} {paint_ms:.0f} ms {pss_mib:.0f} MiB"
            if counted:
                subject.paint_ms.append(paint_ms)
                subject.pss_mib.append(pss_mib)
                subject.shared_runs += shared
                if subject.answers_permissions:
                    subject.permission_lines.append(output.first(is_permission_line))
        label = f"round {round_number + 1 - args.warmup}" if counted else "warm-up"
        print(f"  {label}: " + ", ".join(figures[s] for s in subjects), flush=True)
    load_after = load_average()
    portal.terminate()
    portal.wait()
    server.stdin.close()
    server.wait()

    print(f"\nStart-up to first paint and memory once painted, {args.runs} runs each "
          f"(after {args.warmup} warm-up), alternating")
    print(f"Machine: {machine()}")
    print(f"Load average (1, 5, 15 min) before: {load_before}; after: {load_after}")
    print(f"Page: {url} (loopback, HTTPS); fresh HOME and profile every run; PSS read {args.settle:g}s "
          f"after the paint, summed over the run's processes")
    priority = "raised (autogroup nice -20)" if all(s.boosted for s in subjects) else "normal"
    print(f"The subjects' CPU priority: {priority}\n")
    print(f"{'':34} {'time to first paint':<36} {'PSS':<36}")
    for s in subjects:
        print(f"{s.name:<34} {describe(s.paint_ms, 'ms'):<36} {describe(s.pss_mib, 'MiB')}")

    pairs = list(zip(halvorn.paint_ms, chromium.paint_ms, floor.paint_ms))
    memory = list(zip(halvorn.pss_mib, chromium.pss_mib, floor.pss_mib))
    print("\nRatios per round (median of the per-round ratios):")
    print(ratio_line("time: Halvorn / Chromium", [h / c for h, c, _ in pairs], 0.60))
    print(ratio_line("time: Halvorn / floor", [h / f for h, _, f in pairs], 1.10))
    print(ratio_line("PSS:  Halvorn / Chromium", [h / c for h, c, _ in memory], 0.70))
    print(ratio_line("PSS:  Halvorn / floor", [h / f for h, _, f in memory], 1.10))

    for s in subjects:
        if s.shared_runs:
            print(f"\nWarning: in {s.shared_runs} of {args.runs} runs of {s.name} another process on the machine "
                  "mapped the same engine libraries, so its PSS read low: measure on a quiet machine.")

    answered = [line for line in halvorn.permission_lines if line]
    if answered:
        texts = sorted({line for _, line in answered})
        print(f"\nHalvorn's start-up permission outcome ({args.portal_delay:g}s portal delay): "
              f"{' / '.join(texts)}, at median {statistics.median(ms for ms, _ in answered):.0f} ms, "
              f"after a median first paint of {statistics.median(halvorn.paint_ms):.0f} ms")
    else:
        print("\nHalvorn wrote no start-up permission outcome")


if __name__ == "__main__":
    main()
