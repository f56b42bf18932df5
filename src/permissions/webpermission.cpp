// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "permissions/webpermission.h"

#include "base/logging.h"
#include "base/origin.h"
#include "base/startpage.h"

namespace halvorn {

// Makes one decision for the whole request by comparing origins: microphone and camera asked for
// together are both granted or both denied. The coroutine never suspends.
QCoro::Task<std::optional<WebPermissionResponse>> answerPagePermission(
    QObject * /*controller*/, WebPermissionRequest request)
{
    const auto action
        = isSameOrigin(request.origin, startPageUrl()) ? WebPermissionAction::GRANT : WebPermissionAction::DENY;
    qCDebug(lcPermissions).noquote() << "page permission for" << request.origin
                                     << (action == WebPermissionAction::GRANT ? "granted" : "denied");
    // The request was taken by value, so its list can be moved into the answer.
    co_return WebPermissionResponse {action, std::move(request.resources)};
}

} // namespace halvorn
