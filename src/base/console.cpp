// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/console.h"

#include <cstdio>
#include <stdexcept>

namespace halvorn {
namespace {

// Writes whole lines to the process's streams, or to the functions a ConsoleCapture has installed.
// Both functions sit in one process-wide object that each write consults afresh, so a capture
// takes effect at once. They are tested separately: an empty one leaves its lines on the stream.
struct Sinks
{
    ConsoleCapture::Sink consoleLines;
    ConsoleCapture::Sink errorLines;
};

Sinks &capture()
{
    static Sinks sinks;
    return sinks;
}

void writeLine(std::FILE *stream, const QString &line)
{
    // The newline joins the line's bytes so that both go out in one write; the flush shows them at
    // once even when the stream is a pipe.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString describe(const std::exception_ptr &error)
{
    // Rethrowing is the way to look inside an exception_ptr; it must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an error of unknown type");
    }
}

} // namespace

void writeConsoleLine(const QString &line)
{
    if (capture().consoleLines)
        capture().consoleLines(line);
    else
        writeLine(stdout, line);
}

void reportUncaughtError(const std::exception_ptr &error)
{
    const QString line = QStringLiteral("Uncaught error: ") + describe(error);
    if (capture().errorLines)
        capture().errorLines(line);
    else
        writeLine(stderr, line);
}

ConsoleCapture::ConsoleCapture(Sink consoleLines, Sink errorLines)
{
    capture() = {std::move(consoleLines), std::move(errorLines)};
}

ConsoleCapture::~ConsoleCapture()
{
    // Goes back to the streams, not to an earlier capture, so captures do not nest.
    capture() = {};
}

} // namespace halvorn
