// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/win32/cameraprivacyreader.h"

#include <vector>
#include <windows.h>

namespace halvorn::windows {
namespace {

// Reads the registry values that bear on camera access into a CameraRegistryState, one call of
// read for each location. A missing key or value comes back as absent, while any other failure to
// open or query it becomes unreadable, so the two stay distinct for decideCameraAccess. Nothing is
// judged here beyond whether the stored bytes fit their type.
bool isMissing(LSTATUS status)
{
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND;
}

std::string toUtf8(const wchar_t *text, int length)
{
    // WideCharToMultiByte fails for a length of zero, so an empty text is answered here. Otherwise
    // the first call only measures and the second one fills; with an explicit length no null is
    // added, so "Deny" takes 4 bytes.
    if (length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

RegistryValue read(const CameraRegistryLocation &location)
{
    HKEY key = nullptr;
    // The 64-bit view: the settings live there whatever reads them.
    const LSTATUS opened = RegOpenKeyExW(location.localMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, location.key,
        0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key);
    if (isMissing(opened))
        return {};
    if (opened != ERROR_SUCCESS)
        return RegistryValue::ofKind(RegistryValue::Kind::unreadable);

    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer this reports only type and size in bytes: 4 for a DWORD, 10 for "Deny"
    // stored with one null.
    LSTATUS status = RegQueryValueExW(key, location.valueName, nullptr, &type, nullptr, &size);
    std::vector<BYTE> data(size);
    // A value that grows between the two calls fails with ERROR_MORE_DATA:
    // unreadable, as it would be a moment later.
    if (status == ERROR_SUCCESS && size > 0)
        status = RegQueryValueExW(key, location.valueName, nullptr, &type, data.data(), &size);
    // Closed before the status is judged, so that no return below leaks the key.
    RegCloseKey(key);

    if (isMissing(status))
        return {};
    if (status != ERROR_SUCCESS)
        return RegistryValue::ofKind(RegistryValue::Kind::unreadable);
    // The second call may have stored fewer bytes than the first one announced.
    data.resize(size);

    switch (type) {
    case REG_DWORD:
        // The registry does not enforce a length for REG_DWORD, so it is checked before four bytes
        // are read.
        if (data.size() != sizeof(DWORD))
            return RegistryValue::ofKind(RegistryValue::Kind::unreadable);
        return RegistryValue::numberValue(*reinterpret_cast<const DWORD *>(data.data()));
    case REG_SZ:
    case REG_EXPAND_SZ: {
        // Stored strings need not end in a null, and may end in several.
        const auto *text = reinterpret_cast<const wchar_t *>(data.data());
        // Counts whole characters and drops an odd last byte: 10 bytes give 5, and the loop takes
        // off the null to leave 4.
        int length = int(data.size() / sizeof(wchar_t));
        while (length > 0 && text[length - 1] == L'\0')
            --length;
        return RegistryValue::textValue(toUtf8(text, length));
    }
    default:
        return RegistryValue::ofKind(RegistryValue::Kind::otherType);
    }
}

} // namespace

CameraRegistryState readCameraRegistryState()
{
    CameraRegistryState state;
    state.letAppsAccessCamera = read(CameraRegistryState::letAppsAccessCameraLocation);
    state.allowCamera = read(CameraRegistryState::allowCameraLocation);
    state.deviceConsent = read(CameraRegistryState::deviceConsentLocation);
    state.userConsent = read(CameraRegistryState::userConsentLocation);
    state.desktopAppsConsent = read(CameraRegistryState::desktopAppsConsentLocation);
    return state;
}

} // namespace halvorn::windows
