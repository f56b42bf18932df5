// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// Where the next file dialog starts: in the folder of the last file chosen
// in this run, or in the user's home folder, never in the working directory
// that the process happened to start in.
class FileDialogFolder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl start READ start NOTIFY startChanged)

public:
    using QObject::QObject;

    QUrl start() const;
    // The dialog's choice: files, or one folder chosen as itself.
    Q_INVOKABLE void filesChosen(const QList<QUrl> &files);
    Q_INVOKABLE void folderChosen(const QUrl &folder);

Q_SIGNALS:
    void startChanged();

private:
    QUrl m_lastFolder;
};

} // namespace halvorn
