// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace halvorn {

// Which failed loads of the main frame are worth trying again, and when.
namespace loadretry {

// The network was in the way: no connection, DNS, a proxy, a refused,
// reset or timed-out connection, or a proxy's 502/503/504. `errorCode` is the
// engine's network error (negative) or, with `httpStatus`, the HTTP status.
// Anything else, a certificate error above all, is not retried.
bool isNetworkFailure(bool httpStatus, int errorCode);

// The wait before retry number `retry` (from 1): 1 s, doubling up to 30 s.
std::chrono::milliseconds delayBefore(int retry);

} // namespace loadretry

// Follows the view's main-frame loads and asks for a reload after a network
// failure, with a growing delay, and at once when the network comes back.
// A load that succeeds, another failure, or a load that the user started
// ends the retries.
class LoadRetry : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LoadRetry(QObject *parent = nullptr);

    Q_INVOKABLE void follow(const QWebEngineLoadingInfo &loading);

Q_SIGNALS:
    void reloadRequested();

private:
    void retryNow();

    QTimer m_timer;
    int m_retries = 0;
    bool m_reloading = false;
};

} // namespace halvorn
