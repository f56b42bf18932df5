// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The folder picker's choice: the folder it shows, or a subfolder selected
// in it. Going into a folder or up from one selects nothing, so that
// choosing then takes the folder shown (one without subfolders too), never
// the folder the user has just come from.
class FolderChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl shown READ shown WRITE show NOTIFY changed)
    Q_PROPERTY(QString shownPath READ shownPath NOTIFY changed)
    Q_PROPERTY(QUrl selected READ selected WRITE select NOTIFY changed)
    Q_PROPERTY(QUrl chosen READ chosen NOTIFY changed)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY changed)

public:
    using QObject::QObject;

    QUrl shown() const { return m_shown; }
    // Shows the local folder `folder`, with nothing selected.
    void show(const QUrl &folder);
    // The folder shown as the user reads it: a path with the system's
    // separators.
    QString shownPath() const;
    QUrl selected() const { return m_selected; }
    // Selects `folder`, a subfolder of the one shown; an empty URL selects
    // nothing.
    void select(const QUrl &folder);
    // The selected folder, else the one shown.
    QUrl chosen() const { return m_selected.isEmpty() ? m_shown : m_selected; }
    bool canGoUp() const;

    // Shows the selected folder; false when none is selected.
    Q_INVOKABLE bool enterSelected();
    // Shows the folder above the one shown.
    Q_INVOKABLE void goUp();

Q_SIGNALS:
    void changed();

private:
    QUrl m_shown;
    QUrl m_selected;
};

} // namespace halvorn
