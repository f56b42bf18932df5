// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Reads JSON lines [origin, startPage] and writes one line per pair: "1" when
// the URL standard (Node's URL) puts both in the same tuple origin, else "0".
import { createInterface } from 'node:readline';

function tupleOrigin(text) {
  try {
    const origin = new URL(text).origin;
    return origin === 'null' ? null : origin; // opaque origins equal nothing
  } catch {
    return null;
  }
}

for await (const line of createInterface({ input: process.stdin })) {
  const [origin, startPage] = JSON.parse(line);
  const a = tupleOrigin(origin);
  process.stdout.write(a !== null && a === tupleOrigin(startPage) ? '1\n' : '0\n');
}
