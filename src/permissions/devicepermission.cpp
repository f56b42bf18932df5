// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "permissions/devicepermission.h"

#include "base/console.h"
#include "base/currentimplementation.h"

#include <stdexcept>

namespace halvorn {
namespace {

// Asks the installed permission service for the camera and then storage, and reports the combined
// result on the console. Each question passes through one helper, which throws when no service is
// installed and turns a missing status into a denial. An exception from either question leaves
// requestPermissions before it writes its line.
QCoro::Task<DevicePermissionStatus> ask(DevicePermission permission)
{
    PermissionService *service = PermissionService::current();
    if (!service)
        throw std::runtime_error("no permission service is installed");
    const auto status = co_await service->request(permission);
    co_return status.value_or(DevicePermissionStatus::denied);
}

} // namespace

PermissionService *PermissionService::current()
{
    return CurrentImplementation<PermissionService>::get();
}

void PermissionService::setCurrent(std::unique_ptr<PermissionService> service)
{
    CurrentImplementation<PermissionService>::set(std::move(service), "permission service");
}

QCoro::Task<> requestPermissions()
{
    const auto camera = co_await ask(DevicePermission::camera);
    const auto storage = co_await ask(DevicePermission::storage);
    // A refused camera does not skip the storage question. Camera granted with storage limited
    // still prints "Izin ditolak".
    const bool granted = camera == DevicePermissionStatus::granted && storage == DevicePermissionStatus::granted;
    writeConsoleLine(granted ? QStringLiteral("Izin diberikan") : QStringLiteral("Izin ditolak"));
}

} // namespace halvorn
