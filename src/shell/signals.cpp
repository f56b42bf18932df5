// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/signals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace halvorn {
namespace {

constexpr std::array stopSignals {SIGTERM, SIGINT, SIGHUP};

// The handler's end and the event loop's end of the self-pipe.
int signalPipe[2] = {-1, -1};

extern "C" void writeSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

bool ignored(int signal)
{
    struct sigaction current
    {
    };
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void setHandler(int signal, void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

StopSignals::StopSignals(std::function<void()> stop)
    : m_stop(std::move(stop))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        throw std::runtime_error("cannot make a socket pair for the stop signals");
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::received);
    // A signal's own delivery is blocked while its handler runs; the others
    // may interrupt it, which the single write tolerates.
    for (const int signal : stopSignals)
        if (!ignored(signal))
            setHandler(signal, writeSignal);
}

StopSignals::~StopSignals()
{
    for (const int signal : stopSignals)
        if (!ignored(signal))
            setHandler(signal, SIG_DFL);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void StopSignals::received()
{
    char bytes[16];
    while (::read(signalPipe[1], bytes, sizeof bytes) > 0) { }
    // The next signal is not waited for.
    for (const int signal : stopSignals)
        if (!ignored(signal))
            setHandler(signal, SIG_DFL);
    m_notifier->setEnabled(false);
    m_stop();
}

} // namespace halvorn
