# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
"""What the benchmarks share: the page server and its paint clock, the mock
portal, the runs' process sessions and their memory, how a run ends, and how
the machine and the figures are described."""

import ctypes
import json
import os
import signal
import statistics
import subprocess
import sys
import threading
import time

# The files that hold most of each engine's shared code.
ENGINE_FILES = ("libQt6WebEngineCore.so", "/usr/lib/chromium/chromium")

# Chromium's flags in every benchmark: nothing of its own running beside the
# page, and the window size Halvorn and the floor open with.
CHROMIUM_FLAGS = ["--no-first-run", "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--window-size=1024,768", "--window-position=0,0"]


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


class FrameClock:
    """The moment a window's first frame is on the screen: a thread reads one
    pixel of the display (no window manager, so every subject's window opens
    at the top left corner) until it is no longer what the empty screen
    shows there, and keeps when and what it became. At (10, 10) Halvorn
    shows its app bar, Chromium its window's title bar and the floor its
    view's background."""

    AT = (10, 10)

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("the frame clock cannot open the display")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.empty = self.pixel()
        self.thread = None

    def pixel(self):
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x11.XGetImage(self.display, self.root, *self.AT, 1, 1, all_planes, z_pixmap)
        if not image:
            return None
        value = self.x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return value

    def start(self, since, timeout):
        """Watches from `since` (monotonic ns) on, for at most `timeout` s."""
        self.since = since
        self.shown_at = None
        self.colour = None
        self.thread = threading.Thread(target=self.watch, args=(timeout,), daemon=True)
        self.thread.start()

    def watch(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            colour = self.pixel()
            if colour is not None and colour != self.empty:
                self.shown_at, self.colour = time.monotonic_ns(), colour
                return
            time.sleep(0.002)

    def wait(self):
        """When the first frame showed (monotonic ns) and its colour there,
        or None for both."""
        self.thread.join()
        return self.shown_at, self.colour


def serve_pages(args, clock, start, on_event=None):
    """Starts the HTTPS server on the page's port; its paint reports stop the
    clock, and every other event goes to on_event. The server stamps each
    paint with the machine's monotonic clock, the one the runs are started
    by."""
    server = subprocess.Popen(
        [sys.executable, args.server, "--cert", args.cert, "--key", args.key, "--pages", args.pages,
         "--start", start, str(args.port)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    if json.loads(server.stdout.readline() or "{}").get("event") != "listening":
        sys.exit("the page server did not start")

    def read():
        for line in server.stdout:
            event = json.loads(line)
            if event["event"] == "painted":
                clock.painted(event["at_ns"])
            elif on_event:
                on_event(event)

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


def stop(server, portal):
    portal.terminate()
    portal.wait()
    server.stdin.close()
    server.wait()


def subject_env():
    """The environment every subject starts from: none of the session's
    toolkit or desktop settings, and a fixed language."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "QTWEBENGINE_", "QSG_"))}
    env["LANG"] = "C.UTF-8"
    return env


def add_subject_arguments(parser):
    """The arguments bench/lib/prepare.sh gives every benchmark: the page
    server and its trust, the mock portal and the subjects."""
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--server", required=True, help="the HTTPS server")
    parser.add_argument("--pages", required=True, help="the benchmark's pages")
    parser.add_argument("--portal", required=True, help="the mock permission portal")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--nssdb", required=True, help="trust store copied into each run's HOME")
    parser.add_argument("--work", required=True, help="a scratch directory for the runs' HOMEs")
    parser.add_argument("--halvorn", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--portal-delay", type=float, default=2.0)
    parser.add_argument("--timeout", type=float, default=60.0)


def subject_commands(args):
    """Each subject's name, command (a function of the run's HOME) and
    environment, all three on the page at "/"."""
    url = page_url(args)
    as_root = os.geteuid() == 0
    # The engines' sandbox cannot run as root; only then is it switched off.
    engine = {"QTWEBENGINE_DISABLE_SANDBOX": "1"} if as_root else {}
    chromium = CHROMIUM_FLAGS + (["--no-sandbox"] if as_root else [])
    return [("Halvorn", lambda home: [args.halvorn], engine),
            ("Chromium --app", lambda home: [args.chromium, f"--user-data-dir={home}/chromium", *chromium,
                                             f"--app={url}"], {}),
            ("Floor (Qt Quick + WebEngineView)", lambda home: [args.floor, url], engine)]


def floor_first_command(args):
    """The floor that shows a bar before it makes its view, as
    subject_commands gives them: what any window that comes before the engine
    costs."""
    engine = {"QTWEBENGINE_DISABLE_SANDBOX": "1"} if os.geteuid() == 0 else {}
    return ("Floor-first (a bar's frame, then the view)",
            lambda home: [args.floor, "--window-first", page_url(args)], engine)


def floor_on_disk_command(args):
    """The floor with its profile on disk, made as Halvorn makes its own, as
    subject_commands gives them: what keeping sign-ins costs any window."""
    engine = {"QTWEBENGINE_DISABLE_SANDBOX": "1"} if os.geteuid() == 0 else {}
    return ("Floor-on-disk (its profile kept)",
            lambda home: [args.floor, "--on-disk", page_url(args)], engine)


def page_url(args):
    return f"https://127.0.0.1:{args.port}/"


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


def stat_fields(pid):
    """The fields of /proc/<pid>/stat after the command's name (state first),
    or None once the process has gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def session_processes(session):
    """The processes whose session is `session` (each run starts one)."""
    pids = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = stat_fields(entry)
            # After the command's name: state, ppid, pgrp, session.
            if fields and int(fields[3]) == session:
                pids.append(int(entry))
    return pids


def cpu_ticks(pid):
    """The process's user and system time so far, in clock ticks."""
    fields = stat_fields(pid)
    # utime and stime are the 14th and 15th fields, counting the pid first.
    return int(fields[11]) + int(fields[12]) if fields else None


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


def end_session(process, grace=5.0):
    """Ends every process of the run's session: asked first, then forced."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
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

    def tail(self, count=20):
        return "\n".join(line for _, line in self.lines[-count:])


def describe(values, unit, digits=0):
    return (f"{statistics.median(values):8.{digits}f} {unit}  (min {min(values):.{digits}f}, "
            f"max {max(values):.{digits}f})")


def ratio_line(label, ratios, target=None):
    median = statistics.median(ratios)
    line = f"  {label:<28} {median:5.2f}  (min {min(ratios):.2f}, max {max(ratios):.2f})"
    if target is None:
        return line
    verdict = "meets" if median <= target else "MISSES"
    return line + f"   target <= {target:.2f}: {verdict}"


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


def priority(boosted):
    return "raised (autogroup nice -20)" if boosted else "normal"
