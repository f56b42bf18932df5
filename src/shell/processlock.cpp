// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/processlock.h"

#include <QFile>

#include <utility>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace halvorn {

#if defined(Q_OS_UNIX)
// An advisory lock on an open file: the kernel lets it go with the process.
// QLockFile would write its owner into the file and wait for the disk to
// take it, some 60 ms on the start path, to tell a stale lock from a live one.
struct ProcessLock::Held
{
    int fd = -1;
    ~Held()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

ProcessLock::Outcome ProcessLock::tryLock()
{
    auto held = std::make_unique<Held>();
    // Not through a link someone else put in the shared temporary folder.
    held->fd = ::open(QFile::encodeName(m_fileName).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (held->fd < 0)
        return Outcome::failed;
    if (::flock(held->fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Outcome::heldElsewhere : Outcome::failed;
    m_held = std::move(held);
    return Outcome::taken;
}
#else
struct ProcessLock::Held
{
    explicit Held(const QString &fileName)
        : lock(fileName)
    {
        // A lock is stale only when its process has gone, however old it is.
        lock.setStaleLockTime(0);
    }
    QLockFile lock;
};

ProcessLock::Outcome ProcessLock::tryLock()
{
    auto held = std::make_unique<Held>(m_fileName);
    if (held->lock.tryLock(0)) {
        m_held = std::move(held);
        return Outcome::taken;
    }
    return held->lock.error() == QLockFile::LockFailedError ? Outcome::heldElsewhere : Outcome::failed;
}
#endif

ProcessLock::ProcessLock(QString fileName)
    : m_fileName(std::move(fileName))
{ }

ProcessLock::~ProcessLock() = default;

} // namespace halvorn
