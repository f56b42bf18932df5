// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "shell/processlock.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <optional>

namespace halvorn {

// The local socket's name for one user's Halvorn on one profile folder:
// short and plain enough for a Unix socket path and a Windows pipe name.
QString instanceSocketName(const QString &userId, const QString &profileFolder);

// What a later launch says to the first over the local socket: "activate",
// then the token that the desktop gave the launch to bring a window to the
// front with (Wayland's xdg-activation), when there is one. The first line
// alone is what Halvorn said before tokens.
QByteArray activationMessage(const QString &activationToken);

// The token in an activation message that has come so far (empty for none),
// or nothing while it is no whole one yet, or when it is none at all.
// `complete`: the sender has said all it will. A token that no desktop would
// give (not printable ASCII, or over 1024 bytes) counts as none.
std::optional<QString> readActivation(const QByteArray &received, bool complete);

// One Halvorn per profile: two processes on one profile lose each other's
// cookies and storage. The first claims the profile with a ProcessLock and
// listens on the local socket;
// a later one hands its turn to the first over that socket.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Turn { first, handedOver, failed };

    SingleInstance(const QString &userId, const QString &profileFolder);

    // Claims the profile, or asks the running Halvorn to show its window,
    // handing it `activationToken` for that.
    // `failed`: neither worked; errorString() says why.
    Turn claim(const QString &activationToken = {});
    QString errorString() const { return m_error; }

Q_SIGNALS:
    // Another launch passed its turn to this one, with the desktop's token
    // for bringing a window to the front (empty when it had none).
    void activationRequested(const QString &activationToken);

private:
    void serve();

    QString m_name;
    ProcessLock m_lock;
    QLocalServer m_server;
    QString m_error;
};

// The current user, as instanceSocketName() takes it.
QString currentUserId();

} // namespace halvorn
