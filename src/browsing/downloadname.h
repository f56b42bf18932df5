// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QWebEngineDownloadRequest;

namespace halvorn {

// The file name a download is saved under in `directory`: the suggested
// name when no file has it and it is not in `reserved`, else the first free
// "name (1).ext", "name (2).ext"... Only the suggestion's last path component
// counts; an empty one becomes "download".
QString freeDownloadName(const QString &directory, const QString &suggested, const QSet<QString> &reserved = {});

// Saves the page's downloads into the user's download folder, never over a
// file, and removes what a failed or cancelled download left behind.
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
    Q_INVOKABLE void open(const QString &path) const;
    Q_INVOKABLE void showInFolder(const QString &path) const;

private:
    void settle(QWebEngineDownloadRequest *download, const QString &path);

    QSet<QString> m_running; // paths of downloads under way, not all on disk yet
};

} // namespace halvorn
