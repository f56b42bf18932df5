# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
# Sourced by the benchmarks' run scripts from the repository's root: builds
# Halvorn (Release, its start page on a free loopback port) and the floor,
# makes a certificate authority trusted only in the runs' HOMEs, and offers
# `under_display`, which runs a command under a private Xvfb display and
# session bus. Leaves $work (removed on exit), $port and $subjects, the
# arguments every measure.py takes for the page, the trust and the subjects.

scripts/install-deps.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The start page is compiled into Halvorn, so the page's port is chosen first
# and the build follows it.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# Runs a step with its output kept aside, and shows it only if it fails.
quietly() {
  "$@" >"$work/step.log" 2>&1 || { cat "$work/step.log" >&2; return 1; }
}

echo "Building Halvorn (Release, start page https://127.0.0.1:$port) and the floor..."
quietly cmake -S . -B build/bench/halvorn -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DHALVORN_START_PAGE_URL="https://127.0.0.1:$port"
quietly cmake --build build/bench/halvorn --target halvorn
quietly cmake -S bench/floor -B build/bench/floor -G Ninja -DCMAKE_BUILD_TYPE=Release
quietly cmake --build build/bench/floor

# Both Qt WebEngine and Chromium read the trust store (NSS) in HOME.
tests/support/make-test-ca create "$work/ca"
tests/support/make-test-ca trust "$work/ca" "$work/nssdb"
mkdir -p "$work/runs"

subjects=(--port "$port" --server tests/support/https_server.py --portal tests/support/mock-portal.py
  --cert "$work/ca/trusted.pem" --key "$work/ca/trusted.key" --nssdb "$work/nssdb" --work "$work/runs"
  --halvorn build/bench/halvorn/src/halvorn --floor build/bench/floor/startup-floor)

# A session bus of the benchmark's own, with nothing to start on demand: the
# mock permission portal is the only service on it. dbus-daemon's complaint
# that it may not raise its file limit is noise here.
under_display() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session --config-file=tests/support/session-bus.conf -- "$@" \
    2> >(grep -v 'Failed to set fd limit' >&2)
}
