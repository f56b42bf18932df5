// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#ifndef CMAKE_COMMAND
#error "define CMAKE_COMMAND as the path of the cmake that built the tests"
#endif

namespace halvorn::testing {

// How one cmake call ended: its exit code (-1 when it did not finish in
// time) and what it wrote on standard error, on single spaces, since CMake
// wraps long messages.
struct CMakeRun
{
    int exitCode = -1;
    QString errors;
};

inline CMakeRun runCMake(const QStringList &arguments, int timeoutMs)
{
    QProcess cmake;
    cmake.start(QStringLiteral(CMAKE_COMMAND), arguments);
    if (!cmake.waitForFinished(timeoutMs))
        return {};
    return {cmake.exitCode(), QString::fromUtf8(cmake.readAllStandardError()).simplified()};
}

} // namespace halvorn::testing
