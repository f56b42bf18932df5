// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

// Windows' camera privacy settings for desktop applications, and what they
// answer to a camera request. Plain C++, so that the decision is tested on
// any host; only the reader next to it speaks to the registry.

#include <cstdint>
#include <string>

namespace halvorn::windows {

// One registry value as it was found.
struct RegistryValue
{
    enum class Kind {
        absent, // neither the value nor its key exists
        number, // REG_DWORD
        text, // REG_SZ or REG_EXPAND_SZ, in UTF-8
        otherType,
        unreadable, // the key or value exists but could not be read
    };

    Kind kind = Kind::absent;
    std::uint32_t number = 0;
    std::string text;

    static RegistryValue numberValue(std::uint32_t value) { return {Kind::number, value, {}}; }
    static RegistryValue textValue(std::string value) { return {Kind::text, 0, std::move(value)}; }
    static RegistryValue ofKind(Kind kind) { return {kind, 0, {}}; }
};

// Where each setting lives. The per-application subkeys under the consent
// store only record when an application last used the camera.
struct CameraRegistryLocation
{
    bool localMachine; // HKLM, otherwise HKCU
    const wchar_t *key;
    const wchar_t *valueName;
};

struct CameraRegistryState
{
    // Group policy: 0 the user decides, 1 force allow, 2 force deny.
    RegistryValue letAppsAccessCamera;
    // Group policy: 0 disables every camera.
    RegistryValue allowCamera;
    // "Allow" or "Deny": the device-wide switch, the user's "Let apps access
    // your camera" and "Let desktop apps access your camera".
    RegistryValue deviceConsent;
    RegistryValue userConsent;
    RegistryValue desktopAppsConsent;

    static const CameraRegistryLocation letAppsAccessCameraLocation;
    static const CameraRegistryLocation allowCameraLocation;
    static const CameraRegistryLocation deviceConsentLocation;
    static const CameraRegistryLocation userConsentLocation;
    static const CameraRegistryLocation desktopAppsConsentLocation;
};

enum class CameraAccess { granted, denied, restricted };

// Policy first, then the switches from the device's down to the desktop
// applications'; the first value that decides ends the look-up, so a value
// after it is never judged. Throws std::runtime_error, naming the setting,
// for a consulted value that is unreadable, of the wrong type or unknown.
CameraAccess decideCameraAccess(const CameraRegistryState &state);

} // namespace halvorn::windows
