#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
"""Runs the site-isolation benchmark's subjects and prints the figures.

Started by bench/site-isolation/run, which builds Halvorn, makes the
certificate (for 127.0.0.1, localhost, a.localhost and b.localhost) and
starts the display and the session bus. "/" is told before each run which of
the pages it is: a start page with 0, 1 or 3 frames of other sites. For each
subject, page and round: a fresh HOME, the page's load (every frame in it)
and paint, a settle time, then the proportional memory (PSS) of every process
of the run, and how many renderer processes it runs. The subjects take turns
in a rotating order within each page.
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
from benchlib import (Output, PaintClock, add_subject_arguments, boost, end_session, load_average,  # noqa: E402
                      machine, priority, pss_kib, serve_pages, session_processes, shares_engine_with_others,
                      start_portal, stop, subject_commands, subject_env)

FRAMES = (0, 1, 3)
# Chromium's own switch, which Halvorn leaves to the user.
SITES_TOGETHER = "--disable-site-isolation-trials"


def renderers(pids):
    count = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as command:
                count += b"--type=renderer" in command.read()
        except OSError:
            pass
    return count


def run_once(argv, env, args, clock, base_env):
    home = tempfile.mkdtemp(prefix="run-", dir=args.work)
    shutil.copytree(args.nssdb, os.path.join(home, ".pki", "nssdb"))
    started = time.monotonic_ns()
    clock.reset(since=started)
    process = subprocess.Popen(argv(home), env=dict(base_env, HOME=home, **env), start_new_session=True,
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = Output(process.stdout, started)
    boosted = boost(process.pid)
    try:
        if clock.wait(args.timeout) is None:
            sys.exit(f"{argv(home)[0]}: the page did not report a paint within {args.timeout}s\n{output.tail()}")
        time.sleep(args.settle)
        pids = session_processes(process.pid)
        return pss_kib(pids) / 1024, renderers(pids), shares_engine_with_others(process.pid), boosted
    finally:
        end_session(process)
        output.thread.join(5)
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, required=True)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--settle", type=float, default=2.0, help="seconds after the paint before PSS is read")
    add_subject_arguments(parser)
    args = parser.parse_args()

    clock = PaintClock()
    server = serve_pages(args, clock, "frames-0")
    portal = start_portal(args)
    base_env = subject_env()

    (_, halvorn, engine), (_, chromium, _), _ = subject_commands(args)
    subjects = [
        ("Halvorn, sites apart (as shipped)", halvorn, engine),
        ("Halvorn, sites together", halvorn, dict(engine, QTWEBENGINE_CHROMIUM_FLAGS=SITES_TOGETHER)),
        ("Chromium --app, sites apart", chromium, {}),
        ("Chromium --app, sites together", lambda home: chromium(home)[:-1] + [SITES_TOGETHER, chromium(home)[-1]],
         {}),
    ]
    figures = {(name, frames): [] for name, _, _ in subjects for frames in FRAMES}
    counts = {}
    shared_runs = 0
    all_boosted = True

    load_before = load_average()
    for round_number in range(args.warmup + args.rounds):
        counted = round_number >= args.warmup
        shift = round_number % len(subjects)
        line = []
        for frames in FRAMES:
            server.stdin.write(f"start frames-{frames}\n")
            server.stdin.flush()
            for name, argv, env in subjects[shift:] + subjects[:shift]:
                pss, renderer_count, shared, boosted = run_once(argv, env, args, clock, base_env)
                all_boosted = all_boosted and boosted
                if counted:
                    figures[(name, frames)].append(pss)
                    counts.setdefault((name, frames), set()).add(renderer_count)
                    shared_runs += shared
                line.append(f"{frames}f {name.split(',')[0].split()[0]}{'' if 'apart' in name else '-'} {pss:.0f}")
        label = f"round {round_number + 1 - args.warmup}" if counted else "warm-up"
        print(f"  {label}: " + ", ".join(line), flush=True)
    load_after = load_average()
    stop(server, portal)

    print(f"\nMemory of the whole process tree, {args.rounds} rounds (after {args.warmup} warm-up), "
          f"rotating order; PSS read {args.settle:g}s after the page and its frames painted")
    print(f"Machine: {machine()}")
    print(f"Load average (1, 5, 15 min) before: {load_before}; after: {load_after}")
    print(f"The subjects' CPU priority: {priority(all_boosted)}\n")
    print(f"{'':36}" + "".join(f"{f'{frames} frames of other sites':<30}" for frames in FRAMES))
    for name, _, _ in subjects:
        cells = []
        for frames in FRAMES:
            values = figures[(name, frames)]
            renderer_counts = "/".join(str(c) for c in sorted(counts[(name, frames)]))
            cells.append(f"{statistics.median(values):5.0f} MiB ({min(values):.0f}-{max(values):.0f}), "
                         f"{renderer_counts} r")
        print(f"{name:<36}" + "".join(f"{cell:<30}" for cell in cells))

    print("\nWhat isolation costs (median of the per-round differences):")
    for who in ("Halvorn", "Chromium --app"):
        apart, together = f"{who}, sites apart" + (" (as shipped)" if who == "Halvorn" else ""), \
            f"{who}, sites together"
        cells = []
        for frames in FRAMES:
            differences = [a - t for a, t in zip(figures[(apart, frames)], figures[(together, frames)])]
            cells.append(f"{frames} frames: {statistics.median(differences):+5.0f} MiB")
        print(f"  {who:<16} " + ", ".join(cells))
    print("\nHalvorn as shipped against Chromium --app as shipped (median of the per-round ratios):")
    for frames in FRAMES:
        ratios = [h / c for h, c in zip(figures[("Halvorn, sites apart (as shipped)", frames)],
                                        figures[("Chromium --app, sites apart", frames)])]
        print(f"  {frames} frames: {statistics.median(ratios):.2f} (min {min(ratios):.2f}, max {max(ratios):.2f})")
    if shared_runs:
        print(f"\nWarning: in {shared_runs} runs another process on the machine mapped the same engine libraries, "
              "so PSS read low: measure on a quiet machine.")


if __name__ == "__main__":
    main()
