// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace halvorn {

// One whole line on standard output, unchanged: no prefix, time or level.
void writeConsoleLine(const QString &line);

// The application's last word on an error that nothing caught (a failed
// asynchronous routine, a view that could not be created): one line on
// standard error. The application carries on.
void reportUncaughtError(const std::exception_ptr &error);

// While alive, console and error lines go to these functions instead of the
// process's streams. For tests.
class ConsoleCapture
{
public:
    using Sink = std::function<void(const QString &)>;
    ConsoleCapture(Sink consoleLines, Sink errorLines);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;
};

} // namespace halvorn
