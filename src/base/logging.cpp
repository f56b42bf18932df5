// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/logging.h"

namespace halvorn {

Q_LOGGING_CATEGORY(lcStartup, "halvorn.startup", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPermissions, "halvorn.permissions", QtWarningMsg)
Q_LOGGING_CATEGORY(lcBrowsing, "halvorn.browsing", QtWarningMsg)

} // namespace halvorn
