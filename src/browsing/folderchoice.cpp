// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/folderchoice.h"

#include <QDir>
#include <QFileInfo>

namespace halvorn {

// Keeps the shown and selected folders as cleaned local URLs, so that /a/b/ and /a/b compare equal
// and signal no change. Entering and going up both pass through show(), which drops the selection.
void FolderChoice::show(const QUrl &folder)
{
    if (!folder.isLocalFile())
        return;
    const QUrl shown = QUrl::fromLocalFile(QDir::cleanPath(folder.toLocalFile()));
    if (shown == m_shown && m_selected.isEmpty())
        return;
    m_shown = shown;
    m_selected.clear();
    Q_EMIT changed();
}

void FolderChoice::select(const QUrl &folder)
{
    // Unlike in show(), a URL that is not local is not ignored: it clears the selection.
    const QUrl selected = folder.isLocalFile() ? QUrl::fromLocalFile(QDir::cleanPath(folder.toLocalFile())) : QUrl();
    if (selected == m_selected)
        return;
    m_selected = selected;
    Q_EMIT changed();
}

QString FolderChoice::shownPath() const
{
    return QDir::toNativeSeparators(m_shown.toLocalFile());
}

bool FolderChoice::canGoUp() const
{
    return m_shown.isLocalFile() && !QDir(m_shown.toLocalFile()).isRoot();
}

bool FolderChoice::enterSelected()
{
    if (m_selected.isEmpty())
        return false;
    // The argument is a reference to m_selected, so show() must copy the path before it clears the
    // selection.
    show(m_selected);
    return true;
}

void FolderChoice::goUp()
{
    if (canGoUp())
        show(QUrl::fromLocalFile(QFileInfo(m_shown.toLocalFile()).absolutePath()));
}

} // namespace halvorn
