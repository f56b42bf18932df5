#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
"""Runs the running-cost benchmark's subjects and prints the figures.

Started by bench/running-cost/run, which builds the subjects, makes the
certificate and starts the display and the session bus. Every page is served
at "/" of the one start page URL (Halvorn's is compiled in): before each run
the server is told which page "/" is. Each run has a fresh HOME, except the
warm start's second start, which reuses its first start's.

CPU is the user and system time of every process of the run's session over a
window that begins a settle time after the page has painted; it is given in
percent of one core. The display server's own CPU in the same window is shown
apart: it draws what the subject sends, and is in no subject's tree.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from benchlib import (Output, PaintClock, add_subject_arguments, boost, cpu_ticks, describe,  # noqa: E402
                      end_session, load_average, machine, page_url, priority, pss_kib, ratio_line, serve_pages,
                      session_processes, shares_engine_with_others, start_portal, stop, subject_commands,
                      subject_env)

# Each is also the name of its page; the unit is of the work the page counts.
CPU_MEASURES = {
    "animated": ("CSS transform and canvas redrawn every frame", "frames/s"),
    "dom-ticking": ("DOM updated every 100 ms", "updates/s"),
    "idle": ("a static page", None),
}
MEASURES = ("animated", "dom-ticking", "idle", "churn", "churn-in-frame", "warm-start")
# One long session per subject each, not in rounds; also the names of their pages.
CHURNS = {"churn": "in the page", "churn-in-frame": "in a frame of another site, a renderer of its own"}
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
PSS_EVERY = 15.0
# Chromium writes new cookies to disk every 30 s, and not when it quits on
# SIGTERM: a first start lasts longer than that.
PROFILE_WRITTEN = 35.0


class PageEvents:
    """What the page has told the server: its latest count of work done, and
    the requests it made, since the last reset."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.count = None
            self.gets = []

    def __call__(self, event):
        with self.lock:
            if event["event"] == "report":
                self.count = event["data"]
            elif event["event"] == "get":
                self.gets.append(event)

    def latest_count(self):
        with self.lock:
            return self.count

    def requests(self):
        with self.lock:
            return list(self.gets)


class Subject:
    def __init__(self, name, argv, env):
        self.name = name
        self.argv = argv  # a function of the run's HOME
        self.env = env
        self.figures = {}  # a measure's name: one figure a round
        self.boosted = False
        self.shared_runs = 0  # runs whose PSS another process's engine made read low

    def add(self, measure, figure):
        self.figures.setdefault(measure, []).append(figure)


class Bench:
    def __init__(self, args):
        self.args = args
        self.clock = PaintClock()
        self.page = PageEvents()
        self.server = serve_pages(args, self.clock, "idle", on_event=self.page)
        self.portal = start_portal(args)
        self.base_env = subject_env()
        self.xvfb = display_server()

    def show(self, page):
        self.server.stdin.write(f"start {page}\n")
        self.server.stdin.flush()

    def fresh_home(self):
        home = tempfile.mkdtemp(prefix="run-", dir=self.args.work)
        shutil.copytree(self.args.nssdb, os.path.join(home, ".pki", "nssdb"))
        return home

    def start(self, subject, home):
        """Starts the subject and waits for the page's first paint; returns
        the process, its output and the time to the paint in ms."""
        started = time.monotonic_ns()
        self.clock.reset(since=started)
        self.page.reset()
        process = subprocess.Popen(subject.argv(home), env=dict(self.base_env, HOME=home, **subject.env),
                                   start_new_session=True, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        output = Output(process.stdout, started)
        subject.boosted = boost(process.pid)
        painted = self.clock.wait(self.args.timeout)
        if painted is None:
            end_session(process)
            sys.exit(f"{subject.name}: the page did not report a paint within {self.args.timeout}s\n"
                     f"{output.tail()}")
        return process, output, (painted - started) / 1e6

    def cpu(self, subject, page):
        self.show(page)
        home = self.fresh_home()
        process, output, _ = self.start(subject, home)
        try:
            time.sleep(self.args.settle)
            return self.cpu_window(process.pid, window(self.args, page))
        finally:
            end_session(process)
            output.thread.join(5)
            shutil.rmtree(home, ignore_errors=True)

    def cpu_window(self, session, seconds):
        before, xvfb_before, count_before = tree_ticks(session), cpu_ticks(self.xvfb), self.page.latest_count()
        started = time.monotonic()
        time.sleep(seconds)
        after, xvfb_after, count_after = tree_ticks(session), cpu_ticks(self.xvfb), self.page.latest_count()
        elapsed = time.monotonic() - started

        def percent(ticks):
            return 100.0 * ticks / TICKS_PER_SECOND / elapsed

        # A process that started inside the window spent all its time there.
        by_role = {}
        for pid, (ticks, role) in after.items():
            by_role[role] = by_role.get(role, 0) + ticks - before.get(pid, (0, role))[0]
        rate = None
        if count_before and count_after and count_after["at"] > count_before["at"]:
            rate = (count_after["count"] - count_before["count"]) / ((count_after["at"] - count_before["at"]) / 1000)
        return {"cpu": percent(sum(by_role.values())), "roles": {r: percent(t) for r, t in by_role.items()},
                "xvfb": percent(xvfb_after - xvfb_before) if self.xvfb else None, "rate": rate}

    def churn(self, subject, page):
        self.show(page)
        home = self.fresh_home()
        process, output, _ = self.start(subject, home)
        samples = []
        try:
            started = time.monotonic()
            end = started + self.args.churn_minutes * 60
            while True:
                samples.append((time.monotonic() - started, pss_kib(session_processes(process.pid)) / 1024))
                if time.monotonic() >= end:
                    break
                time.sleep(min(PSS_EVERY, max(0.0, end - time.monotonic())))
            made = (self.page.latest_count() or {}).get("count", 0)
            subject.shared_runs += shares_engine_with_others(process.pid)
        finally:
            end_session(process)
            output.thread.join(5)
            shutil.rmtree(home, ignore_errors=True)
        return samples, made

    def warm_start(self, subject):
        """Fills a fresh profile with a first start, quits it as a user
        would, and starts again on it: the figures are the second start's."""
        self.show("warm")
        home = self.fresh_home()
        try:
            process, output, cold_ms = self.start(subject, home)
            time.sleep(PROFILE_WRITTEN)
            quit_gracefully(process, self.args.timeout)
            output.thread.join(5)
            process, output, warm_ms = self.start(subject, home)
            time.sleep(1.0)
            pss = pss_kib(session_processes(process.pid)) / 1024
            subject.shared_runs += shares_engine_with_others(process.pid)
            refetched = [get["path"] for get in self.page.requests() if get["path"].startswith("/cached/")]
            # The page itself comes before its script sets the cookie again.
            cookie = any("visited=1" in get["cookie"] for get in self.page.requests() if get["path"] == "/")
            end_session(process)
            output.thread.join(5)
        finally:
            shutil.rmtree(home, ignore_errors=True)
        return {"cold": cold_ms, "warm": warm_ms, "pss": pss, "refetched": len(refetched), "cookie": cookie}

    def close(self):
        stop(self.server, self.portal)


def window(args, measure):
    return args.dom_window if measure == "dom-ticking" else args.window


def quit_gracefully(process, timeout):
    """Asks the main process alone to quit and waits until it has, so that it
    writes its profile as on a user's quit; what is left is then ended."""
    process.terminate()
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        sys.exit(f"process {process.pid} did not quit within {timeout}s of SIGTERM")
    end_session(process)


def role(pid):
    """The engine's name for a process's role, from its --type= argument;
    the process without one is the main (browser) process."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            # The engines rewrite their helpers' command lines as one string.
            arguments = cmdline.read().decode(errors="replace").replace("\0", " ").split()
    except OSError:
        return "main"
    return next((a.split("=", 1)[1] for a in arguments if a.startswith("--type=")), "main")


def tree_ticks(session):
    ticks = {}
    for pid in session_processes(session):
        spent = cpu_ticks(pid)
        if spent is not None:
            ticks[pid] = (spent, role(pid))
    return ticks


def display_server():
    """The Xvfb that serves this benchmark's display, or None."""
    display = os.environ.get("DISPLAY", "")
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                arguments = cmdline.read().decode(errors="replace").split("\0")
        except OSError:
            continue
        if os.path.basename(arguments[0]) == "Xvfb" and display in arguments:
            return int(entry)
    return None


def median_or_none(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def at_most(label, value, bound, unit, digits=1):
    verdict = "meets" if value <= bound else "MISSES"
    return f"  {label:<28} {value:5.{digits}f} {unit}   target <= {bound:.{digits}f} {unit}: {verdict}"


def print_cpu(measure, window, subjects, rounds):
    what, rate_unit = CPU_MEASURES[measure]
    print(f"\n{measure}: {what}; CPU over {window:g} s after a settle, {rounds} alternating rounds "
          "(percent of one core; median, min, max)")
    header = f"{'':34} {'process tree CPU':<34}"
    if rate_unit:
        header += f" {rate_unit:<12}"
    print(header + " Xvfb CPU (not in the tree)")
    for s in subjects:
        runs = s.figures[measure]
        line = f"{s.name:<34} {describe([r['cpu'] for r in runs], '%', 1):<34}"
        if rate_unit:
            rate = median_or_none(r["rate"] for r in runs)
            line += f" {'?' if rate is None else f'{rate:.1f}':<12}"
        xvfb = median_or_none(r["xvfb"] for r in runs)
        print(line + f" {'?' if xvfb is None else f'{xvfb:.1f} %'}")
    print("  by process role (median percent of one core):")
    for s in subjects:
        runs = s.figures[measure]
        roles = sorted({role for r in runs for role in r["roles"]}, key=lambda r: (r != "main", r))
        parts = [f"{role} {statistics.median(r['roles'].get(role, 0.0) for r in runs):.1f}" for role in roles]
        print(f"    {s.name:<32} " + ", ".join(parts))


def per_round(subject, measure, key):
    return [r[key] for r in subject.figures[measure]]


def print_ratios(chosen, halvorn, chromium):
    lines = []
    for measure in ("animated", "dom-ticking"):
        if measure in chosen:
            pairs = zip(per_round(halvorn, measure, "cpu"), per_round(chromium, measure, "cpu"))
            ratios = [h / c for h, c in pairs if c > 0]
            if ratios:
                lines.append(ratio_line(f"CPU {measure}: H / C", ratios, 0.90))
    if "animated" in chosen:
        pairs = zip(per_round(halvorn, "animated", "rate"), per_round(chromium, "animated", "rate"))
        # Whole frames: a fraction of a frame per second is where the
        # window happened to cut the page's count.
        ratios = [round(c) / round(h) for h, c in pairs if round(h) and round(c)]
        if ratios:
            lines.append(ratio_line("frames/s: C / H", ratios, 1.00))
    if "idle" in chosen:
        lines.append(at_most("idle CPU: Halvorn", statistics.median(per_round(halvorn, "idle", "cpu")),
                             statistics.median(per_round(chromium, "idle", "cpu")), "%", 2))
    if "warm-start" in chosen:
        pairs = list(zip(per_round(halvorn, "warm-start", "warm"), per_round(chromium, "warm-start", "warm")))
        lines.append(ratio_line("warm first paint: H / C", [h / c for h, c in pairs], 0.60))
        memory = zip(per_round(halvorn, "warm-start", "pss"), per_round(chromium, "warm-start", "pss"))
        lines.append(ratio_line("warm PSS: H / C", [h / c for h, c in memory], 0.70))
    if lines:
        print("\nHalvorn (H) against Chromium (C), per round (median of the per-round ratios):")
        print("\n".join(lines))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--only", default=",".join(MEASURES), help=f"some of {', '.join(MEASURES)}")
    parser.add_argument("--window", type=float, default=15.0, help="CPU window of animated and idle, s")
    parser.add_argument("--dom-window", type=float, default=45.0, help="CPU window of dom-ticking, s")
    parser.add_argument("--settle", type=float, default=5.0, help="seconds after the paint before measuring")
    parser.add_argument("--churn-minutes", type=float, default=10.0)
    add_subject_arguments(parser)
    args = parser.parse_args()
    chosen = [m.strip() for m in args.only.split(",") if m.strip()]
    unknown = set(chosen) - set(MEASURES)
    if unknown or not chosen or args.rounds < 1:
        parser.error(f"--only takes some of {', '.join(MEASURES)}; --rounds at least 1")

    began = time.monotonic()
    url = page_url(args)
    bench = Bench(args)
    subjects = [Subject(*command) for command in subject_commands(args)]
    halvorn, chromium = subjects[:2]

    load_before = load_average()
    for round_number in range(args.rounds):
        shift = round_number % len(subjects)
        order = subjects[shift:] + subjects[:shift]
        for measure in [m for m in MEASURES if m in chosen and m not in CHURNS]:
            for subject in order:
                if measure == "warm-start":
                    subject.add(measure, bench.warm_start(subject))
                else:
                    subject.add(measure, bench.cpu(subject, measure))
            print(f"  round {round_number + 1}, {measure} done", flush=True)
    for churn in [m for m in CHURNS if m in chosen]:
        for subject in subjects:
            subject.add(churn, bench.churn(subject, churn))
            print(f"  {churn}, {subject.name} done", flush=True)
    load_after = load_average()
    bench.close()

    print(f"\nRunning cost, {args.rounds} alternating rounds (rotating order)")
    print(f"Machine: {machine()}")
    print(f"Load average (1, 5, 15 min) before: {load_before}; after: {load_after}")
    print(f"Page: {url} (loopback, HTTPS); fresh HOME and profile every run; window 1024x768 on Xvfb")
    print(f"The subjects' CPU priority: {priority(all(s.boosted for s in subjects))}")

    for measure in ("animated", "dom-ticking", "idle"):
        if measure in chosen:
            print_cpu(measure, window(args, measure), subjects, args.rounds)

    for churn in [m for m in CHURNS if m in chosen]:
        print(f"\n{churn}: DOM and blob images made and dropped every 100 ms, {CHURNS[churn]}; PSS of the tree "
              f"every {PSS_EVERY:g} s for {args.churn_minutes:g} min, one session per subject (not in rounds)")
        # Growth counts from minute 1, past the start's own growth, unless
        # the session is too short to have one.
        baseline_at = min(60.0, args.churn_minutes * 30)
        growth = {}
        for s in subjects:
            (samples, made), = s.figures[churn]
            base = next(mib for at, mib in samples if at >= baseline_at)
            growth[s] = 100.0 * (samples[-1][1] - base) / base
            print(f"{s.name:<34} {base:6.0f} MiB at {baseline_at:g} s -> {samples[-1][1]:6.0f} MiB at "
                  f"{samples[-1][0]:.0f} s: {growth[s]:+5.1f}%  (peak {max(m for _, m in samples):.0f} MiB, "
                  f"{made} batches made)")
        print(at_most("PSS growth: Halvorn", growth[halvorn], 5.0, "%"))
        print(at_most("PSS growth: Halvorn - Chromium", growth[halvorn] - growth[chromium], 0.0, "points"))

    if "warm-start" in chosen:
        print(f"\nwarm-start: a second start on the profile a first start filled (cached stylesheet, script and "
              f"image; a cookie), quit with SIGTERM in between; {args.rounds} alternating rounds")
        print(f"{'':34} {'warm first paint':<34} {'cold first paint':<34} warm PSS")
        for s in subjects:
            runs = s.figures["warm-start"]
            print(f"{s.name:<34} {describe([r['warm'] for r in runs], 'ms'):<34} "
                  f"{describe([r['cold'] for r in runs], 'ms'):<34} {describe([r['pss'] for r in runs], 'MiB')}")
            refetched = sum(r["refetched"] for r in runs)
            kept_cookie = sum(r["cookie"] for r in runs)
            if refetched or kept_cookie < len(runs):
                print(f"    {refetched} cached resources fetched again, the cookie sent in {kept_cookie} of "
                      f"{len(runs)} warm starts: not all of the profile was kept")

    print_ratios(chosen, halvorn, chromium)
    for s in subjects:
        if s.shared_runs:
            print(f"\nWarning: in {s.shared_runs} memory readings of {s.name} another process on the machine "
                  "mapped the same engine libraries, so its PSS read low: measure on a quiet machine.")
    print(f"\nThe whole run took {(time.monotonic() - began) / 60:.1f} min")


if __name__ == "__main__":
    main()
