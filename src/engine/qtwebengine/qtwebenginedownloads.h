// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/downloadmessage.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QWebEngineDownloadRequest;

namespace halvorn {

// Saves the page's downloads into the user's download folder, never over a
// file (browsing/downloadname.h), and removes what a failed or cancelled
// download left behind.
class QtWebEngineDownloads : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Accepts `download` (the engine's QWebEngineDownloadRequest) into the
    // download folder. False when the folder cannot be made; the download
    // is then cancelled.
    Q_INVOKABLE bool save(QObject *download);
    // Where a download is, for what the snackbar says, from the engine's
    // isFinished and state (a QWebEngineDownloadRequest::DownloadState).
    Q_INVOKABLE static halvorn::DownloadMessage::Stage stageOf(bool finished, int state);
    Q_INVOKABLE void open(const QString &path) const;
    Q_INVOKABLE void showInFolder(const QString &path) const;

private:
    void settle(QWebEngineDownloadRequest *download, const QString &path);

    QSet<QString> m_running; // paths of downloads under way, not all on disk yet
};

} // namespace halvorn
