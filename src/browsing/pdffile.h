// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// Where the page is saved as a PDF: the name offered for it and the file a
// typed name stands for.
class PdfFile : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The page's title as a file name in `folder` that no file has yet:
    // characters that file systems refuse become spaces, and an empty title
    // becomes "page".
    Q_INVOKABLE static QString suggestedName(const QUrl &folder, const QString &title);

    // The file in `folder` that the typed `name` stands for, with ".pdf"
    // added unless it ends so; only the name's last path component counts.
    // Empty when nothing is left of the name.
    Q_INVOKABLE static QString path(const QUrl &folder, const QString &name);

    Q_INVOKABLE static bool exists(const QString &path);

    // `folder` as the user reads it: a local path with the system's separators.
    Q_INVOKABLE static QString folderName(const QUrl &folder);
};

} // namespace halvorn
