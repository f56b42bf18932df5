// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "permissions/devicepermission.h"

#include <QDBusConnection>

namespace halvorn {

// The desktop permission service on Linux: the XDG desktop portal on the
// session bus.
//
// - camera: the portal's Camera interface. Its response 0 is `granted`; 1
//   (the user refused) and 2 (the request ended otherwise) are `denied`; the
//   portal's NotAllowed error (camera disabled by the administrator) is
//   `restricted`. A host with no session bus, no portal, or a portal without
//   the Camera interface gates nothing: `granted`. Any other D-Bus error, an
//   answer that cannot be read and a portal that leaves the bus before it
//   answers are failures. There is no time limit: the dialog is the
//   desktop's, and the user may answer it late. Closing the request from
//   here would make the portal store a refusal for good.
// - storage: an unsandboxed desktop application has no runtime storage
//   permission: `granted`, without asking anyone.
class PortalPermissionService : public PermissionService
{
public:
    explicit PortalPermissionService(QDBusConnection bus = QDBusConnection::sessionBus());

    QCoro::Task<std::optional<DevicePermissionStatus>> request(DevicePermission permission) override;

private:
    QCoro::Task<DevicePermissionStatus> requestCamera();

    QDBusConnection m_bus;
};

} // namespace halvorn
