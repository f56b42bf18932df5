// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/qtwebengine/qtwebengineaccessibility.h"

#include <QByteArray>
#include <QtGlobal>

namespace halvorn {

// Sets a process environment variable on Linux only when it is absent, so even an empty value
// stands; elsewhere does nothing.
void exposePagesToAssistiveTechnology()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", QByteArrayLiteral("1"));
#endif
}

} // namespace halvorn
