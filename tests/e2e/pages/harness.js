// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Shared by the test pages: results go back to the server of the page's own
// origin, one JSON object per report.
function report(data) {
  return fetch('/report', {method: 'POST', body: JSON.stringify(data), keepalive: true});
}

// What a page sees of a media request: "granted" only when the stream holds
// a track of every kind asked for, "denied" when the browser refused.
async function requestMedia(constraints) {
  try {
    const stream = await navigator.mediaDevices.getUserMedia(constraints);
    const kinds = stream.getTracks().map(track => track.kind).sort().join('+');
    stream.getTracks().forEach(track => track.stop());
    const expected = Object.keys(constraints).sort().join('+');
    return kinds === expected ? 'granted' : 'granted with ' + kinds;
  } catch (error) {
    return error.name === 'NotAllowedError' ? 'denied' : error.name + ': ' + error.message;
  }
}

// Without a position source a granted request ends in a time-out or
// "unavailable"; only a refusal gives PERMISSION_DENIED. The time-out starts
// once permission is granted, so zero answers at once.
function requestLocation() {
  return new Promise(resolve => navigator.geolocation.getCurrentPosition(
      () => resolve('granted'),
      error => resolve(error.code === error.PERMISSION_DENIED ? 'denied' : 'granted'),
      {timeout: 0}));
}

async function requestNotifications() {
  const answer = await Notification.requestPermission();
  return answer === 'default' ? 'unanswered' : answer;
}

const permissionChecks = {
  'camera+microphone': () => requestMedia({audio: true, video: true}),
  'camera': () => requestMedia({video: true}),
  'microphone': () => requestMedia({audio: true}),
  'location': requestLocation,
  'notifications': requestNotifications,
};
