// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/profilefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace halvorn {

std::optional<QString> profileFolderProblem(const QString &folder)
{
    // The nearest part of the path that exists says what is in the way.
    QFileInfo existing(folder);
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    if (!existing.isDir())
        return QStringLiteral("%1 is a file, not a folder").arg(existing.filePath());
    if (!QDir().mkpath(folder))
        return QStringLiteral("%1 cannot be created in %2").arg(folder, existing.filePath());
    // Write permission bits say nothing of a read-only file system.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".halvorn-probe-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("nothing can be written in it: %1").arg(probe.errorString());
    return std::nullopt;
}

} // namespace halvorn
