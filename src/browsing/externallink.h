// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QUrl>

namespace halvorn {

// What becomes of an address that would leave Halvorn for another
// application (mailto:, a meeting or chat app's own scheme). The desktop
// starts whatever program claims a scheme, with the address as its input,
// so nothing goes there unless the user says so, and some schemes never go.
enum class ExternalLink {
    refused, // never handed over
    askFirst, // handed over once the user agrees in Halvorn's dialog
};

// `userGesture`: whether a click or key of the user's led to it. Web
// addresses are not another application's: they are refused here, since
// the engine shows them or the user's browser opens them.
ExternalLink externalLinkOf(const QUrl &url, bool userGesture);

// Whether the engine loads `url` itself (the web's schemes and its own)
// rather than handing it to the desktop.
bool isLoadedByEngine(const QUrl &url);

} // namespace halvorn
