#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
"""Runs Halvorn and the reference in turn on the latency page and prints how
long the page waited for each permission answer, side by side.

Each run is a fresh process with a fresh profile (HOME) that trusts the
benchmark's certificate authority, on Qt's offscreen platform with the
engine's fake media devices. The page asks 100 times for the microphone on
the start page (granted) and then 100 times from a cross-origin frame
(denied); the first requests of each series warm the engine up and are left
out.
"""

import argparse
import json
import os
import queue
import shutil
import statistics
import subprocess
import sys
import threading

WARM_UP_REQUESTS = 3
EXPECTED_OUTCOME = {"grant": "granted", "deny": "NotAllowedError"}


def start_server(args):
    server = subprocess.Popen(
        [sys.executable, args.server, "--cert", args.cert, "--key", args.key, "--pages", args.pages,
         "--start", "latency", str(args.port)],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    reports = queue.Queue()

    def read():
        for line in server.stdout:
            event = json.loads(line)
            if event["event"] == "listening":
                reports.put(None)
            elif event["event"] == "report" and event["data"].get("page") == "latency":
                reports.put(event["data"])

    threading.Thread(target=read, daemon=True).start()
    if reports.get(timeout=10) is not None:
        sys.exit("the page server did not start")
    return server, reports


def run_once(name, command, home, log_path, reports):
    os.makedirs(os.path.join(home, ".pki"))
    shutil.copytree(args.nssdb, os.path.join(home, ".pki", "nssdb"))
    environment = dict(os.environ, HOME=home, QT_QPA_PLATFORM="offscreen",
                       QTWEBENGINE_CHROMIUM_FLAGS="--use-fake-device-for-media-stream")
    if os.geteuid() == 0:
        # The engine's sandbox cannot run as root.
        environment["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    with open(log_path, "w") as log:
        process = subprocess.Popen(command, env=environment, stdout=log, stderr=subprocess.STDOUT)
    series = {}
    try:
        while len(series) < 2:
            try:
                report = reports.get(timeout=180)
            except queue.Empty:
                sys.exit(f"{name}: no answer from the page within 180 s (log: {log_path})")
            series[report["series"]] = report
    finally:
        process.terminate()
        process.wait()
    for kind, report in series.items():
        if list(report["outcomes"]) != [EXPECTED_OUTCOME[kind]]:
            sys.exit(f"{name}: the {kind} series got {report['outcomes']}")
    return {kind: report["milliseconds"][WARM_UP_REQUESTS:] for kind, report in series.items()}


def summary(values):
    return statistics.median(values), min(values), max(values)


def main():
    server, reports = start_server(args)
    subjects = {
        "Halvorn": [args.halvorn],
        "reference": [args.reference, f"https://127.0.0.1:{args.port}/"],
    }
    times = {name: {"grant": [], "deny": []} for name in subjects}
    ratios = {"grant": [], "deny": []}
    try:
        # One warm-up pair, then the measured pairs, alternating which goes
        # first so that neither always runs on a freshly idle machine.
        for run in range(args.runs + 1):
            order = list(subjects) if run % 2 == 0 else list(subjects)[::-1]
            medians = {}
            for name in order:
                home = os.path.join(args.work, f"{name}-{run}")
                log_path = os.path.join(args.work, f"{name}-{run}.log")
                measured = run_once(name, subjects[name], home, log_path, reports)
                if name == "reference":
                    with open(log_path) as log:
                        answered = log.read().count("permission request answered")
                    if answered != 200:
                        sys.exit(f"reference: {answered} requests reached the view, not 200 (log: {log_path})")
                medians[name] = {kind: statistics.median(values) for kind, values in measured.items()}
                if run > 0:
                    for kind, values in measured.items():
                        times[name][kind].extend(values)
            if run > 0:
                for kind in ratios:
                    ratios[kind].append(medians["Halvorn"][kind] / medians["reference"][kind])
            print(f"run {run}{' (warm-up)' if run == 0 else ''}: " + ", ".join(
                f"{name} {kind} {medians[name][kind]:.2f} ms" for name in subjects for kind in ("grant", "deny")),
                flush=True)
    finally:
        server.stdin.close()
        server.wait()

    count = len(times["Halvorn"]["grant"])
    print()
    print(f"Time from a page's permission request to the page holding the answer, in ms")
    print(f"({args.runs} runs of each, {count} requests per series and program, "
          f"the first {WARM_UP_REQUESTS} of each series left out as warm-up)")
    print()
    print(f"{'series':<34}{'Halvorn median (min-max)':>28}{'reference median (min-max)':>30}"
          f"{'Halvorn/reference':>20}")
    labels = {"grant": "granted, start page", "deny": "denied, cross-origin frame"}
    for kind in ("grant", "deny"):
        cells = []
        for name in subjects:
            median, low, high = summary(times[name][kind])
            cells.append(f"{median:.2f} ({low:.2f}-{high:.2f})")
        print(f"{labels[kind]:<34}{cells[0]:>28}{cells[1]:>30}"
              f"{statistics.median(ratios[kind]):>19.2f}x")
    print()
    print("Halvorn/reference is the median over the runs of the ratio of the two programs' medians in a pair.")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--pages", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--nssdb", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--halvorn", required=True)
    parser.add_argument("--reference", required=True)
    args = parser.parse_args()
    main()
