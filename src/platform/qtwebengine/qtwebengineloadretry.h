// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/loadretry.h"

#include <QObject>
#include <QWebEngineLoadingInfo>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The retries after a network failure (browsing/loadretry.h), following the
// view's loadingChanged.
class QtWebEngineLoadRetry : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit QtWebEngineLoadRetry(QObject *parent = nullptr);

    Q_INVOKABLE void follow(const QWebEngineLoadingInfo &loading);

Q_SIGNALS:
    void reloadRequested();

private:
    LoadRetry m_retry;
};

} // namespace halvorn
