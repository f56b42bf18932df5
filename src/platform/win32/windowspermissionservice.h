// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "permissions/devicepermission.h"

namespace halvorn {

// The desktop permission service on Windows. Windows asks no questions of a
// desktop application: its camera answer is what the privacy settings
// already say (see decideCameraAccess); a setting that cannot be judged
// fails the request. Storage is `granted` without asking anyone: an
// unpackaged application has no runtime storage permission.
class WindowsPermissionService : public PermissionService
{
public:
    QCoro::Task<std::optional<DevicePermissionStatus>> request(DevicePermission permission) override;
};

} // namespace halvorn
