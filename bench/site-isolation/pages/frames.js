// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0
// The start page with as many frames of other sites as its script element's
// data-frames says: localhost and names under it, where the page is on
// 127.0.0.1. Made while the page is parsed, so the frames hold its load
// back; painted once the page and every frame have loaded, at the second
// animation frame after.
(() => {
  const count = Number(document.currentScript.dataset.frames);
  const hosts = ["localhost", "a.localhost", "b.localhost"];
  document.write(`<header><h1>Start page</h1></header><main>
    <p>The service's start page, with ${count} frames of other sites.</p>
    ${hosts.slice(0, count).map((host, index) =>
      `<iframe src="https://${host}:${location.port}/frame" title="Widget ${index + 1}"></iframe>`).join("")}
    </main>`);
  addEventListener("load", () => requestAnimationFrame(() => requestAnimationFrame(() =>
    fetch("/painted", { method: "POST", cache: "no-store" }))));
})();
