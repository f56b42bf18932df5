// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QWindow>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace halvorn {
namespace {

const QByteArray activate = "activate\n";

} // namespace

QString instanceSocketName(const QString &userId, const QString &profileFolder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(userId.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QDir::cleanPath(QDir(profileFolder).absolutePath()).toUtf8());
    return QStringLiteral("halvorn-") + QString::fromLatin1(hash.result().toHex().left(24));
}

QString currentUserId()
{
#if defined(Q_OS_UNIX)
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

SingleInstance::SingleInstance(const QString &userId, const QString &profileFolder)
    : m_name(instanceSocketName(userId, profileFolder))
    , m_lock(QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".lock")))
{
    // A lock is stale only when its process has gone, however old it is.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
}

SingleInstance::Turn SingleInstance::claim()
{
    if (m_lock.tryLock(0)) {
        // A socket left by a first instance that crashed answers nobody.
        QLocalServer::removeServer(m_name);
        if (!m_server.listen(m_name)) {
            m_error = QStringLiteral("cannot listen on %1: %2").arg(m_name, m_server.errorString());
            return Turn::failed;
        }
        serve();
        return Turn::first;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        m_error = QStringLiteral("cannot write the lock file %1").arg(m_lock.fileName());
        return Turn::failed;
    }
    // The first instance listens right after it takes the lock.
    const QDeadlineTimer deadline(10000);
    do {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(1000)) {
            socket.write(activate);
            if (socket.waitForBytesWritten(5000)) {
                socket.disconnectFromServer();
                return Turn::handedOver;
            }
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    m_error = QStringLiteral("the Halvorn that holds %1 does not answer on %2").arg(m_lock.fileName(), m_name);
    return Turn::failed;
}

void SingleInstance::serve()
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->bytesAvailable() < activate.size())
                    return;
                if (socket->read(activate.size()) == activate)
                    Q_EMIT activationRequested();
                socket->disconnectFromServer();
            });
        }
    });
}

} // namespace halvorn
