// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QTest>

namespace halvorn::testing {

// A session bus of the test's own, with the tests' configuration
// (`configFile`) and its socket in `socketDir`, so that nothing is left
// behind when the daemon is killed (as it is when this goes).
class PrivateSessionBus
{
public:
    PrivateSessionBus(const QString &configFile, const QString &socketDir)
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + configFile, QStringLiteral("--address=unix:dir=") + socketDir,
                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        const QDeadlineTimer deadline(10000);
        if (!m_daemon.waitForStarted(10000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.state() == QProcess::Running && !deadline.hasExpired())
            m_daemon.waitForReadyRead(100);
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    ~PrivateSessionBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Empty when the daemon did not start (errorString() says why).
    QString address() const { return m_address; }
    QString errorString() const { return m_daemon.errorString(); }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace halvorn::testing
