// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace halvorn {

enum class DevicePermission { camera, storage };

// Only `granted` counts as granted.
enum class DevicePermissionStatus { denied, granted, restricted, limited, permanentlyDenied, provisional };

// The operating system's runtime-permission service.
class PermissionService
{
public:
    virtual ~PermissionService() = default;

    // Asks for one permission. Completes with its status, with nothing when
    // the answer holds no status, or throws when the service fails.
    virtual QCoro::Task<std::optional<DevicePermissionStatus>> request(DevicePermission permission) = 0;

    // The service in use; null until the host installs one.
    static PermissionService *current();
    // Throws std::invalid_argument for an empty service.
    static void setCurrent(std::unique_ptr<PermissionService> service);
};

// Asks for the camera, then for storage, and writes one console line:
// "Izin diberikan" when both are granted, "Izin ditolak" otherwise. It
// catches nothing: a failed request ends it without a line.
QCoro::Task<> requestPermissions();

} // namespace halvorn
