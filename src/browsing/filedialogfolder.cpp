// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/filedialogfolder.h"

#include <QDir>
#include <QFileInfo>

namespace halvorn {

// Remembers the folder of the last local choice, passing files through folderChosen(), and offers
// the home folder until there is one.
QUrl FileDialogFolder::start() const
{
    return m_lastFolder.isEmpty() ? QUrl::fromLocalFile(QDir::homePath()) : m_lastFolder;
}

void FileDialogFolder::filesChosen(const QList<QUrl> &files)
{
    // The first file stands for all; an empty list or a remote first URL changes nothing.
    if (!files.isEmpty() && files.first().isLocalFile())
        folderChosen(QUrl::fromLocalFile(QFileInfo(files.first().toLocalFile()).absolutePath()));
}

void FileDialogFolder::folderChosen(const QUrl &folder)
{
    if (!folder.isLocalFile() || folder == m_lastFolder)
        return;
    m_lastFolder = folder;
    Q_EMIT startChanged();
}

} // namespace halvorn
