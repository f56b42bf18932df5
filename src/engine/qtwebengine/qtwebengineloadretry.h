// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/loadretry.h"

#include <QObject>
#include <QWebEngineLoadingInfo>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The retries after a network failure and the notice about the failure
// (browsing/loadretry.h), following the view's loadingChanged.
class QtWebEngineLoadRetry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Empty while no notice shows.
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY failureChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)

public:
    explicit QtWebEngineLoadRetry(QObject *parent = nullptr);

    Q_INVOKABLE void follow(const QWebEngineLoadingInfo &loading);

    QString failureTitle() const { return m_retry.notice().title; }
    QString failureText() const { return m_retry.notice().text; }

Q_SIGNALS:
    void reloadRequested();
    void failureChanged();

private:
    LoadRetry m_retry;
};

} // namespace halvorn
