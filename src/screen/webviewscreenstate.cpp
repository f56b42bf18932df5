// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "screen/webviewscreenstate.h"

#include "base/async.h"
#include "permissions/devicepermission.h"

namespace halvorn {
namespace {

int livingScreens = 0; // screens are made and destroyed on the GUI thread only

} // namespace

WebViewScreenState::WebViewScreenState(QObject *parent)
    : QObject(parent)
{
    ++livingScreens;
}

WebViewScreenState::~WebViewScreenState()
{
    --livingScreens;
}

void WebViewScreenState::classBegin()
{
    // Runs while the screen is being created, before its web view exists:
    // the camera request goes out first, and nothing waits for the answer.
    if (livingScreens == 1)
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
