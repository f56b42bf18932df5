// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Asks for the microphone again and again, one request at a time, and
// reports how long each took to be answered, from the call to the moment the
// page holds the stream or the refusal. The engine does not remember media
// decisions, so every request goes to the application.
const requestsPerSeries = 100;

async function runSeries(series) {
  const milliseconds = [];
  const outcomes = {};
  for (let i = 0; i < requestsPerSeries; ++i) {
    const start = performance.now();
    let stream = null, outcome;
    try {
      stream = await navigator.mediaDevices.getUserMedia({audio: true});
      outcome = 'granted';
    } catch (error) {
      outcome = error.name;
    }
    milliseconds.push(performance.now() - start);
    outcomes[outcome] = (outcomes[outcome] || 0) + 1;
    if (stream)
      stream.getTracks().forEach(track => track.stop());
  }
  await fetch('/report', {method: 'POST', body: JSON.stringify({page: 'latency', series, outcomes, milliseconds})});
}
