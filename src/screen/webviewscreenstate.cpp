// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "screen/webviewscreenstate.h"

#include "base/async.h"
#include "permissions/devicepermission.h"

namespace halvorn {

void WebViewScreenState::classBegin()
{
    // Runs while the screen is being created, before its web view exists:
    // the camera request goes out first, and nothing waits for the answer.
    runDetached(requestPermissions());
}

WebViewCreation WebViewScreenState::webViewCreation() const
{
    return {
        .startRequest = StartRequest::forStartPage(),
        .settings = WebViewSettings {},
        .onViewCreated = [](QObject *) {},
        .onPermissionRequest = answerPagePermission,
    };
}

} // namespace halvorn
