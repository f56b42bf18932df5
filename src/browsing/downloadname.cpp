// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/downloadname.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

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

} // namespace halvorn
