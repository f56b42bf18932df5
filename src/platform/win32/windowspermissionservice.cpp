// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/win32/windowspermissionservice.h"

#include "platform/win32/cameraprivacy.h"
#include "platform/win32/cameraprivacyreader.h"

namespace halvorn {

// Answers a permission request on Windows without prompting: storage is granted outright, and any
// other permission gets the camera decision translated into a status. The registry is read afresh
// for each such request, so a changed privacy setting counts from the next one.
QCoro::Task<std::optional<DevicePermissionStatus>> WindowsPermissionService::request(DevicePermission permission)
{
    if (permission == DevicePermission::storage)
        co_return DevicePermissionStatus::granted;
    switch (windows::decideCameraAccess(windows::readCameraRegistryState())) {
    case windows::CameraAccess::granted:
        co_return DevicePermissionStatus::granted;
    case windows::CameraAccess::denied:
        co_return DevicePermissionStatus::denied;
    case windows::CameraAccess::restricted:
        co_return DevicePermissionStatus::restricted;
    }
    Q_UNREACHABLE();
}

} // namespace halvorn
