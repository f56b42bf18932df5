// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "permissions/devicepermission.h"

#include <QDBusConnection>

#include <chrono>

namespace halvorn {

// The desktop permission service on Linux: the XDG desktop portal on the
// session bus.
//
// - camera: the portal's Camera interface. Its response 0 is `granted`; 1
//   (the user refused) and 2 (the request ended otherwise) are `denied`; the
//   portal's NotAllowed error (camera disabled by the administrator) is
//   `restricted`. A host with no session bus, no portal, or a portal without
//   the Camera interface gates nothing: `granted`. Any other D-Bus error, an
//   answer that cannot be read and no answer within the time limit are
//   failures.
// - storage: an unsandboxed desktop application has no runtime storage
//   permission: `granted`, without asking anyone.
class PortalPermissionService : public PermissionService
{
public:
    // Long enough for a user who reads the portal's dialog before answering.
    static constexpr std::chrono::milliseconds defaultAnswerTimeout = std::chrono::minutes(5);

    explicit PortalPermissionService(QDBusConnection bus = QDBusConnection::sessionBus(),
        std::chrono::milliseconds answerTimeout = defaultAnswerTimeout);

    QCoro::Task<std::optional<DevicePermissionStatus>> request(DevicePermission permission) override;

private:
    QCoro::Task<DevicePermissionStatus> requestCamera();

    QDBusConnection m_bus;
    std::chrono::milliseconds m_answerTimeout;
};

} // namespace halvorn
