// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QString>
#include <QUrl>

namespace halvorn {

// The port a scheme uses when an address names none, or -1 for a scheme
// without a network port.
int defaultPortOf(const QString &scheme);

// True when `url` is on the origin of `other`: the same scheme, host and
// port, a missing port being the scheme's default. User information, path,
// query and fragment play no part. Both must have a host.
bool isOnOriginOf(const QUrl &url, const QUrl &other);

// True when `origin` and `startPage` are the same origin (scheme, host,
// port; a missing port is the scheme's default). Text that cannot be read
// unambiguously as an absolute address matches nothing.
bool isSameOrigin(const QString &origin, const QUrl &startPage);

} // namespace halvorn
