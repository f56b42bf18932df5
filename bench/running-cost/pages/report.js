// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0
// What the benchmark's pages tell the server: their first paint, and how
// many units of work (frames, updates) they have done so far, every second.

// The second animation frame comes after the first one was painted.
requestAnimationFrame(() => requestAnimationFrame(() =>
  fetch("/painted", { method: "POST", cache: "no-store" })));

function reportCount(count) {
  setInterval(() => fetch("/report", {
    method: "POST", cache: "no-store",
    body: JSON.stringify({ count: count(), at: performance.now() })
  }), 1000);
}
