// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QWindow>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace halvorn {
namespace {

// Keeps one running instance per user and profile folder, and lets later launches hand it their
// activation token. Every launch derives the same name from those two; claim() tries the lock file
// of that name, and the winner listens on the local socket while a loser connects and writes one
// message. serve() reads it in the winner and emits activationRequested(). activationMessage() and
// readActivation() share one format and must change together.
const QByteArray activate = "activate\n";
const QByteArray tokenField = "token ";
// No desktop's token is longer; the message stays one small write.
constexpr qsizetype longestToken = 1024;

// Accepts 1 to 1024 bytes from 0x21 to 0x7e. This keeps out the newline that would end the field
// early, and makes the Latin-1 decoding in readActivation() exact.
bool isPlausibleToken(const QByteArray &token)
{
    return !token.isEmpty() && token.size() <= longestToken
        && std::all_of(token.cbegin(), token.cend(), [](char c) { return c > ' ' && c < 0x7f; });
}

} // namespace

QByteArray activationMessage(const QString &activationToken)
{
    const QByteArray token = activationToken.toUtf8();
    // An unusable token is dropped, not the activation: "abc" gives "activate\ntoken abc\n", "a b"
    // only "activate\n".
    return isPlausibleToken(token) ? activate + tokenField + token + '\n' : activate;
}

// No value means no activation, or none yet; an empty string is an activation without a usable
// token. "activate\n" alone gives no value until `complete` is true, then the empty string.
std::optional<QString> readActivation(const QByteArray &received, bool complete)
{
    if (!received.startsWith(activate))
        return std::nullopt;
    const QByteArray rest = received.mid(activate.size());
    const qsizetype lineEnd = rest.indexOf('\n');
    if (lineEnd < 0) {
        // A line that cannot end in a token any more is no token.
        if (complete || rest.size() > tokenField.size() + longestToken)
            return QString();
        return std::nullopt;
    }
    const QByteArray line = rest.left(lineEnd);
    if (!line.startsWith(tokenField) || !isPlausibleToken(line.mid(tokenField.size())))
        return QString();
    return QString::fromLatin1(line.mid(tokenField.size()));
}

QString instanceSocketName(const QString &userId, const QString &profileFolder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(userId.toUtf8());
    // Marks where the id ends and the folder begins. The explicit length is needed, as a plain C
    // string would end before this byte.
    hash.addData(QByteArrayView("\0", 1));
    // "/a/b/../c" and "/a/c" give the same name; symbolic links are not resolved.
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
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
}

SingleInstance::Turn SingleInstance::claim(const QString &activationToken)
{
    const ProcessLock::Outcome locked = m_lock.tryLock();
    // Only the lock's holder may remove the socket; anyone else would cut off a live instance.
    if (locked == ProcessLock::Outcome::taken) {
        // A socket left by a first instance that crashed answers nobody.
        QLocalServer::removeServer(m_name);
        if (!m_server.listen(m_name)) {
            m_error = QStringLiteral("cannot listen on %1: %2").arg(m_name, m_server.errorString());
            return Turn::failed;
        }
        serve();
        return Turn::first;
    }
    if (locked == ProcessLock::Outcome::failed) {
        m_error = QStringLiteral("cannot write the lock file %1").arg(m_lock.fileName());
        return Turn::failed;
    }
    // The first instance listens right after it takes the lock.
    const QDeadlineTimer deadline(10000);
    // The deadline is checked between rounds only, so a round begun just before 10 s can still add
    // its own waits.
    do {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(1000)) {
            socket.write(activationMessage(activationToken));
            if (socket.waitForBytesWritten(5000)) {
                socket.disconnectFromServer();
                return Turn::handedOver;
            }
        }
        // A refused connection returns at once; the pause keeps the loop from spinning.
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
            // Read as it comes, and once the sender is done: a launch that
            // has no token says only the first line.
            const auto answer = [this, socket](bool complete) {
                if (socket->property("answered").toBool())
                    return;
                // Peeking leaves the bytes buffered, so each call sees the message from its start,
                // however it was split.
                const QByteArray received = socket->peek(socket->bytesAvailable());
                const std::optional<QString> token = readActivation(received, complete);
                // Waits only for the rest of what can still be a message.
                if (!token && !complete && (activate.startsWith(received) || received.startsWith(activate)))
                    return;
                // Set before disconnecting, because the disconnected signal calls `answer` again
                // and would emit a second activation.
                socket->setProperty("answered", true);
                if (token)
                    Q_EMIT activationRequested(*token);
                socket->disconnectFromServer();
            };
            connect(socket, &QLocalSocket::readyRead, this, [answer] { answer(false); });
            connect(socket, &QLocalSocket::disconnected, this, [answer] { answer(true); });
        }
    });
}

} // namespace halvorn
