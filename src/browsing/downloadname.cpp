// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/downloadname.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>

namespace halvorn {

QString freeDownloadName(const QString &directory, const QString &suggested, const QSet<QString> &reserved)
{
    QString name = QFileInfo(suggested).fileName();
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("download");
    const QDir folder(directory);
    const auto taken = [&](const QString &candidate) {
        const QString path = folder.filePath(candidate);
        return reserved.contains(path) || QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    };
    if (!taken(name))
        return name;
    // The number goes before the whole known suffix ("a (1).tar.gz"); a name
    // that is all suffix (".bashrc") takes it at the end.
    QString suffix = QMimeDatabase().suffixForFileName(name);
    if (suffix.isEmpty() && name.lastIndexOf(u'.') > 0)
        suffix = name.mid(name.lastIndexOf(u'.') + 1);
    const QString stem = suffix.isEmpty() || suffix.size() + 1 >= name.size() ? name : name.chopped(suffix.size() + 1);
    const QString ending = stem == name ? QString() : u'.' + suffix;
    for (int number = 1;; ++number) {
        QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(number).arg(ending);
        if (!taken(candidate))
            return candidate;
    }
}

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
    download->setDownloadDirectory(directory);
    download->setDownloadFileName(name);
    m_running.insert(path);
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
        [this, download, path] { settle(download, path); });
    download->accept();
    return true;
}

void QtWebEngineDownloads::settle(QWebEngineDownloadRequest *download, const QString &path)
{
    if (!download->isFinished())
        return;
    m_running.remove(path);
    // The engine keeps an interrupted download's part for a resumption that
    // Halvorn never offers.
    if (download->state() != QWebEngineDownloadRequest::DownloadCompleted)
        QFile::remove(path);
}

void QtWebEngineDownloads::open(const QString &path) const
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtWebEngineDownloads::showInFolder(const QString &path) const
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace halvorn
