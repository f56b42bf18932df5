// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/win32/cameraprivacy.h"

#include <optional>
#include <stdexcept>

namespace halvorn::windows {
namespace {

// Decides from registry values that were read beforehand whether the camera may be used.
// decideCameraAccess passes each value it consults through numberAt or switchedOff, which return
// nothing for an absent value and throw through fail, with the location spelled out by describe,
// for one they cannot judge. The order of its checks is the rule itself, since the first value
// that decides ends the look-up. An absent value decides nothing, so a state with none of them set
// gives granted.
constexpr const wchar_t *consentStoreWebcam
    = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore\\webcam";

// Gives, for example, "HKLM\SOFTWARE\Policies\Microsoft\Camera value AllowCamera".
std::string describe(const CameraRegistryLocation &location)
{
    std::string name = location.localMachine ? "HKLM\\" : "HKCU\\";
    // The locations are ASCII.
    for (const wchar_t *c = location.key; *c; ++c)
        name += char(*c);
    name += " value ";
    for (const wchar_t *c = location.valueName; *c; ++c)
        name += char(*c);
    return name;
}

[[noreturn]] void fail(const CameraRegistryLocation &location, const std::string &problem)
{
    throw std::runtime_error("the camera privacy setting " + describe(location) + " " + problem);
}

// The value as a number, nothing when absent.
std::optional<std::uint32_t> numberAt(const RegistryValue &value, const CameraRegistryLocation &location)
{
    switch (value.kind) {
    case RegistryValue::Kind::absent:
        return std::nullopt;
    case RegistryValue::Kind::number:
        return value.number;
    case RegistryValue::Kind::unreadable:
        fail(location, "cannot be read");
    case RegistryValue::Kind::text:
    case RegistryValue::Kind::otherType:
        // Both kinds share the failure below. The unreadable case needs no break, because fail
        // does not return.
        break;
    }
    fail(location, "is not a DWORD");
}

// Whether the switch is off; nothing when absent. Only "Allow" and "Deny"
// are ever written there.
std::optional<bool> switchedOff(const RegistryValue &value, const CameraRegistryLocation &location)
{
    switch (value.kind) {
    case RegistryValue::Kind::absent:
        return std::nullopt;
    case RegistryValue::Kind::text:
        // The comparison is exact: "deny" in lower case counts as an unknown setting and throws.
        if (value.text == "Deny")
            return true;
        if (value.text == "Allow")
            return false;
        fail(location, "holds the unknown setting \"" + value.text + "\"");
    case RegistryValue::Kind::unreadable:
        fail(location, "cannot be read");
    case RegistryValue::Kind::number:
    case RegistryValue::Kind::otherType:
        break;
    }
    fail(location, "is not a string");
}

} // namespace

const CameraRegistryLocation CameraRegistryState::letAppsAccessCameraLocation
    = {true, L"SOFTWARE\\Policies\\Microsoft\\Windows\\AppPrivacy", L"LetAppsAccessCamera"};
const CameraRegistryLocation CameraRegistryState::allowCameraLocation
    = {true, L"SOFTWARE\\Policies\\Microsoft\\Camera", L"AllowCamera"};
// The device's and the user's switch share key path and value name; only the hive tells them
// apart.
const CameraRegistryLocation CameraRegistryState::deviceConsentLocation = {true, consentStoreWebcam, L"Value"};
const CameraRegistryLocation CameraRegistryState::userConsentLocation = {false, consentStoreWebcam, L"Value"};
const CameraRegistryLocation CameraRegistryState::desktopAppsConsentLocation = {false,
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore\\webcam\\NonPackaged",
    L"Value"};

// With letAppsAccessCamera 0, userConsent "Deny" and the rest absent, the policy passes the
// question on and the answer is denied. With letAppsAccessCamera 1 the same "Deny" is not looked
// at and the answer is granted.
CameraAccess decideCameraAccess(const CameraRegistryState &state)
{
    // A disabled camera is gone for every application, whatever else says.
    if (const auto allow = numberAt(state.allowCamera, CameraRegistryState::allowCameraLocation)) {
        if (*allow == 0)
            return CameraAccess::restricted;
        // 1 does not grant anything yet; like an absent value it only lets the checks below go on.
        if (*allow != 1)
            fail(CameraRegistryState::allowCameraLocation, "holds the unknown setting " + std::to_string(*allow));
    }
    if (const auto policy = numberAt(state.letAppsAccessCamera, CameraRegistryState::letAppsAccessCameraLocation)) {
        switch (*policy) {
        case 0: // the user's switches decide
            break;
        case 1: // forced on: the switches are greyed out and do not count
            return CameraAccess::granted;
        case 2:
            return CameraAccess::restricted;
        default:
            fail(CameraRegistryState::letAppsAccessCameraLocation,
                "holds the unknown setting " + std::to_string(*policy));
        }
    }
    // Off for the device is the administrator's choice; the user cannot
    // turn it back on.
    if (switchedOff(state.deviceConsent, CameraRegistryState::deviceConsentLocation).value_or(false))
        return CameraAccess::restricted;
    // An absent switch counts as on. From here the switches are the user's own, so the answer is
    // denied and not restricted.
    if (switchedOff(state.userConsent, CameraRegistryState::userConsentLocation).value_or(false))
        return CameraAccess::denied;
    if (switchedOff(state.desktopAppsConsent, CameraRegistryState::desktopAppsConsentLocation).value_or(false))
        return CameraAccess::denied;
    return CameraAccess::granted;
}

} // namespace halvorn::windows
