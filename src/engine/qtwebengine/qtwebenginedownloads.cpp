// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginedownloads.h"

#include "browsing/downloadname.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QWebEngineDownloadRequest>

namespace halvorn {

// Takes a download from the engine's request to its end. save() picks a folder and a free name,
// notes the path in m_running and accepts; settle(), run by the request's finish signal, releases
// the path and deletes the remains of a download that did not complete. Noting the path matters
// while its file is not on disk yet, when a second download could otherwise get the same name.
bool QtWebEngineDownloads::save(QObject *object)
{
    auto *download = qobject_cast<QWebEngineDownloadRequest *>(object);
    // Another view's handler may have taken it already.
    if (!download || download->state() != QWebEngineDownloadRequest::DownloadRequested)
        return false;
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (directory.isEmpty() || !QDir().mkpath(directory)) {
        download->cancel();
        return false;
    }
    const QString name = freeDownloadName(directory, download->downloadFileName(), m_running);
    const QString path = QDir(directory).filePath(name);
    // Folder and name must be set before accept(), after which the engine no longer takes them.
    download->setDownloadDirectory(directory);
    download->setDownloadFileName(name);
    m_running.insert(path);
    // Captures the path by value, so that settle() removes the very string that was inserted.
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
        [this, download, path] { settle(download, path); });
    download->accept();
    return true;
}

void QtWebEngineDownloads::settle(QWebEngineDownloadRequest *download, const QString &path)
{
    // The signal tells of a change, not its direction; a path released too early could be given
    // out again.
    if (!download->isFinished())
        return;
    m_running.remove(path);
    // The engine keeps an interrupted download's part for a resumption that
    // Halvorn never offers.
    if (download->state() != QWebEngineDownloadRequest::DownloadCompleted)
        QFile::remove(path);
}

DownloadMessage::Stage QtWebEngineDownloads::stageOf(bool finished, int state)
{
    if (!finished)
        return DownloadMessage::Running;
    switch (QWebEngineDownloadRequest::DownloadState(state)) {
    case QWebEngineDownloadRequest::DownloadCompleted:
        return DownloadMessage::Saved;
    case QWebEngineDownloadRequest::DownloadCancelled:
        return DownloadMessage::Cancelled;
    // Only finished downloads get this far, so an interrupted one counts as failed.
    default:
        return DownloadMessage::Failed;
    }
}

void QtWebEngineDownloads::open(const QString &path) const
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtWebEngineDownloads::showInFolder(const QString &path) const
{
    // absolutePath() merely cuts off the file name, so the folder opens even when the file has
    // since gone.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace halvorn
