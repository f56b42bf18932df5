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
the run started, once the page has painted. Beside it, the moment the
window's first frame is on the screen (FrameClock: Halvorn's app bar,
Chromium's title bar, the floor's view), and the moment the page's request
reaches the server, which splits each start into the subject's own and the
page's load. The subjects take turns, in a rotating order, so that a slower
or busier moment of the machine falls on all of them alike.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from benchlib import (FrameClock, Output, PaintClock, add_subject_arguments, boost, describe, end_session,  # noqa: E402
                      floor_first_command, floor_on_disk_command, load_average, machine, page_url, priority,
                      pss_kib, ratio_line, serve_pages, session_processes, shares_engine_with_others, start_portal,
                      stop, subject_commands, subject_env)


class RequestClock:
    """The moment the run's first request for the page reached the server."""

    def __init__(self):
        self.since = 0
        self.asked_at = None

    def reset(self, since):
        self.since, self.asked_at = since, None

    def on_event(self, event):
        if event["event"] == "get" and event["path"] == "/" and self.asked_at is None:
            at = time.monotonic_ns()
            if at >= self.since:
                self.asked_at = at


class Subject:
    def __init__(self, name, argv, env=None, answers_permissions=False):
        self.name = name
        self.argv = argv  # a function of the run's HOME
        self.env = env or {}
        self.answers_permissions = answers_permissions
        self.paint_ms = []
        self.frame_ms = []
        self.request_ms = []
        self.frame_colours = set()
        self.pss_mib = []
        self.permission_lines = []
        self.shared_runs = 0
        self.boosted = False


def is_permission_line(line):
    return line in ("Izin diberikan", "Izin ditolak") or line.startswith("Uncaught error")


def run_once(subject, args, clock, frames, requests, base_env):
    home = tempfile.mkdtemp(prefix="run-", dir=args.work)
    shutil.copytree(args.nssdb, os.path.join(home, ".pki", "nssdb"))
    env = dict(base_env, HOME=home, **subject.env)
    started = time.monotonic_ns()
    clock.reset(since=started)
    requests.reset(since=started)
    frames.start(since=started, timeout=args.timeout)
    process = subprocess.Popen(subject.argv(home), env=env, start_new_session=True, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = Output(process.stdout, started)
    subject.boosted = boost(process.pid)
    try:
        painted = clock.wait(args.timeout)
        if painted is None:
            sys.exit(f"{subject.name}: the page did not report a paint within {args.timeout}s\n{output.tail()}")
        shown, colour = frames.wait()
        if shown is None:
            sys.exit(f"{subject.name}: no window showed at {FrameClock.AT}\n{output.tail()}")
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
    asked = (requests.asked_at - started) / 1e6 if requests.asked_at else float("nan")
    return (painted - started) / 1e6, (shown - started) / 1e6, asked, colour, pss / 1024, output, shared


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, required=True)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--settle", type=float, default=1.0, help="seconds after the paint before PSS is read")
    add_subject_arguments(parser)
    args = parser.parse_args()

    url = page_url(args)
    clock = PaintClock()
    frames = FrameClock()
    requests = RequestClock()
    server = serve_pages(args, clock, "start", on_event=requests.on_event)
    portal = start_portal(args)

    base_env = subject_env()

    halvorn_command, chromium_command, floor_command = subject_commands(args)
    halvorn = Subject(*halvorn_command, answers_permissions=True)
    chromium = Subject(*chromium_command)
    floor = Subject(*floor_command)
    floor_first = Subject(*floor_first_command(args))
    floor_on_disk = Subject(*floor_on_disk_command(args))
    subjects = [halvorn, chromium, floor, floor_first, floor_on_disk]

    load_before = load_average()
    for round_number in range(args.warmup + args.runs):
        counted = round_number >= args.warmup
        shift = round_number % len(subjects)
        figures = {}
        for subject in subjects[shift:] + subjects[:shift]:
            paint_ms, frame_ms, request_ms, colour, pss_mib, output, shared = run_once(
                subject, args, clock, frames, requests, base_env)
            figures[subject] = f"{subject.name.split()[0]} {frame_ms:.0f}/{paint_ms:.0f} ms {pss_mib:.0f} MiB"
            if counted:
                subject.paint_ms.append(paint_ms)
                subject.frame_ms.append(frame_ms)
                subject.request_ms.append(request_ms)
                subject.frame_colours.add(f"#{colour:06x}")
                subject.pss_mib.append(pss_mib)
                subject.shared_runs += shared
                if subject.answers_permissions:
                    subject.permission_lines.append(output.first(is_permission_line))
        label = f"round {round_number + 1 - args.warmup}" if counted else "warm-up"
        print(f"  {label}: " + ", ".join(figures[s] for s in subjects), flush=True)
    load_after = load_average()
    stop(server, portal)

    print(f"\nStart-up to first paint and memory once painted, {args.runs} runs each "
          f"(after {args.warmup} warm-up), alternating")
    print(f"Machine: {machine()}")
    print(f"Load average (1, 5, 15 min) before: {load_before}; after: {load_after}")
    print(f"Page: {url} (loopback, HTTPS); fresh HOME and profile every run; PSS read {args.settle:g}s "
          f"after the paint, summed over the run's processes")
    print(f"The subjects' CPU priority: {priority(all(s.boosted for s in subjects))}\n")
    print(f"{'':34} {'first frame of the window':<36} {'first paint of the page':<36} {'PSS':<36}")
    for s in subjects:
        print(f"{s.name:<34} {describe(s.frame_ms, 'ms'):<36} {describe(s.paint_ms, 'ms'):<36} "
              f"{describe(s.pss_mib, 'MiB')}")
    print("The page's request at the server: " + "; ".join(
        f"{s.name.split()[0]} {describe(s.request_ms, 'ms').strip()}" for s in subjects))
    print(f"The first frame's colour at {FrameClock.AT}: " + "; ".join(
        f"{s.name.split()[0]} {', '.join(sorted(s.frame_colours))}" for s in subjects)
          + " (Halvorn's app bar is #3f51b5)")

    pairs = list(zip(halvorn.paint_ms, chromium.paint_ms, floor.paint_ms))
    memory = list(zip(halvorn.pss_mib, chromium.pss_mib, floor.pss_mib))
    print("\nRatios per round (median of the per-round ratios):")
    print(ratio_line("app bar: Halvorn / floor paint", [h / f for h, (_, _, f) in zip(halvorn.frame_ms, pairs)],
                     0.50))
    print(ratio_line("time: Halvorn / Chromium", [h / c for h, c, _ in pairs], 0.60))
    print(ratio_line("time: Halvorn / floor", [h / f for h, _, f in pairs], 1.05))
    print(ratio_line("PSS:  Halvorn / Chromium", [h / c for h, c, _ in memory], 0.70))
    print(ratio_line("PSS:  Halvorn / floor", [h / f for h, _, f in memory], 1.05))
    # The engine starts on the main thread, after whatever a window shows
    # first: the second floor is the least such a window adds to the paint.
    print("Against the floor that shows a bar first:")
    print(ratio_line("time: floor-first / floor", [b / f for b, f in zip(floor_first.paint_ms, floor.paint_ms)]))
    print(ratio_line("time: Halvorn / floor-first", [h / b for h, b in zip(halvorn.paint_ms, floor_first.paint_ms)]))
    # Halvorn keeps its profile on disk, so that sign-ins last; the floor's
    # default profile is off the record. What that costs the engine alone:
    print("Against the floor with its profile on disk:")
    print(ratio_line("time: floor on disk / floor", [d / f for d, f in zip(floor_on_disk.paint_ms, floor.paint_ms)]))
    print(ratio_line("time: Halvorn / floor on disk",
                     [h / d for h, d in zip(halvorn.paint_ms, floor_on_disk.paint_ms)]))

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
