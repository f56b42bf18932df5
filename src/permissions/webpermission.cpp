// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "permissions/webpermission.h"

#include "base/logging.h"
#include "base/origin.h"
#include "base/startpage.h"

#include <algorithm>

namespace halvorn {
namespace {

// QUrl and the URL standard that the engine follows read some texts
// differently: the standard drops tabs and newlines, strips surrounding
// spaces and controls, treats a backslash like a slash and maps non-ASCII
// hosts through IDNA. The engine itself reports origins as plain ASCII, so
// anything else is refused rather than second-guessed.
bool isUnambiguousAscii(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'\\';
    });
}

} // namespace

bool isSameOrigin(const QString &origin, const QUrl &startPage)
{
    if (!isUnambiguousAscii(origin))
        return false;
    const QUrl url(origin, QUrl::StrictMode);
    return !url.isRelative() && isOnOriginOf(url, startPage);
}

QCoro::Task<std::optional<WebPermissionResponse>> answerPagePermission(
    QObject * /*controller*/, WebPermissionRequest request)
{
    const auto action
        = isSameOrigin(request.origin, startPageUrl()) ? WebPermissionAction::GRANT : WebPermissionAction::DENY;
    qCDebug(lcPermissions).noquote() << "page permission for" << request.origin
                                     << (action == WebPermissionAction::GRANT ? "granted" : "denied");
    co_return WebPermissionResponse {action, std::move(request.resources)};
}

} // namespace halvorn
