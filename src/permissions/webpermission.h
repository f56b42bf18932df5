// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace halvorn {

// What a page may ask for. The numbers are Halvorn's own desktop numbering,
// not Qt WebEngine's feature numbers (the engine adapter translates); the
// three kinds numbered below zero never occur in a desktop request.
enum class WebPermissionResource {
    UNKNOWN = 0,
    MICROPHONE = 1,
    CAMERA = 2,
    GEOLOCATION = 3,
    NOTIFICATIONS = 4,
    OTHER_SENSORS = 5,
    CLIPBOARD_READ = 6,
    MULTIPLE_AUTOMATIC_DOWNLOADS = 7,
    FILE_READ_WRITE = 8,
    AUTOPLAY = 9,
    LOCAL_FONTS = 10,
    MIDI_SYSEX = 11,
    WINDOW_MANAGEMENT = 12,
    // Halvorn's own, past the shared numbering: sharing a screen or window.
    SCREEN_CAPTURE = 13,
    PROTECTED_MEDIA_ID = -1,
    DEVICE_ORIENTATION_AND_MOTION = -2,
    CAMERA_AND_MICROPHONE = -3,
};

enum class WebPermissionAction { DENY = 0, GRANT = 1 };

struct WebPermissionRequest
{
    QString origin; // as the engine reports it
    QList<WebPermissionResource> resources; // in the engine's order
};

struct WebPermissionResponse
{
    WebPermissionAction action = WebPermissionAction::DENY;
    QList<WebPermissionResource> resources;

    friend bool operator==(const WebPermissionResponse &, const WebPermissionResponse &) = default;
};

// The page-permission handler: grants exactly what the start page's own
// origin asks for, and denies the same list to every other origin. It
// answers at once and keeps nothing.
QCoro::Task<std::optional<WebPermissionResponse>> answerPagePermission(
    QObject *controller, WebPermissionRequest request);

} // namespace halvorn
