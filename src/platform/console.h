#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>

namespace halvorn {

// One whole line on standard output, unchanged: no prefix, time or level.
void writeConsoleLine(const QString &line);

// The application's last word on an error that nothing caught (a failed
// asynchronous routine, a view that could not be created): one line on
// standard error. The application carries on.
void reportUncaughtError(std::exception_ptr error);

// Lets a started coroutine run on with nobody waiting for it; whatever it
// throws goes to reportUncaughtError. The task lives in this coroutine's
// frame, which outlives the discarded return value.
inline QCoro::Task<> runDetached(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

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
