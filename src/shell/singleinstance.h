// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace halvorn {

// The local socket's name for one user's Halvorn on one profile folder:
// short and plain enough for a Unix socket path and a Windows pipe name.
QString instanceSocketName(const QString &userId, const QString &profileFolder);

// One Halvorn per profile: two processes on one profile lose each other's
// cookies and storage. The first claims the profile with a lock file (a lock
// left by a crashed process is taken over) and listens on the local socket;
// a later one hands its turn to the first over that socket.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Turn { first, handedOver, failed };

    SingleInstance(const QString &userId, const QString &profileFolder);

    // Claims the profile, or asks the running Halvorn to show its window.
    // `failed`: neither worked; errorString() says why.
    Turn claim();
    QString errorString() const { return m_error; }

Q_SIGNALS:
    // Another launch passed its turn to this one.
    void activationRequested();

private:
    void serve();

    QString m_name;
    QLockFile m_lock;
    QLocalServer m_server;
    QString m_error;
};

// The current user, as instanceSocketName() takes it.
QString currentUserId();

} // namespace halvorn
