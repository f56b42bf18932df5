// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QLoggingCategory>

namespace halvorn {

// Halvorn's own diagnostics. They show warnings only, unless QT_LOGGING_RULES
// asks for more (e.g. `halvorn.*.debug=true`).
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
Q_DECLARE_LOGGING_CATEGORY(lcPermissions)
Q_DECLARE_LOGGING_CATEGORY(lcBrowsing)

} // namespace halvorn
