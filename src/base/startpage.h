// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QUrl>

namespace halvorn {

// The page Halvorn shows, fixed when the application is linked: an https
// address of a site's root. It is also the one origin whose page permission
// requests are granted.
const QUrl &startPageUrl();

} // namespace halvorn
