// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// What the download snackbar says about the view's latest download, or, with
// none, about the file Halvorn last saved from the page itself (its PDF).
class DownloadMessage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Where the download is, as the engine's adapter reads it.
    enum Stage {
        NoDownload,
        Running,
        Saved,
        Cancelled,
        Failed,
    };
    Q_ENUM(Stage)

    using QObject::QObject;

    // `fileName` is the download's, `failure` the engine's reason for a
    // failed one; `savedFile` the path of a file saved from the page, said
    // only while there is no download. Empty when there is nothing to say.
    Q_INVOKABLE static QString text(halvorn::DownloadMessage::Stage stage, const QString &fileName,
        const QString &failure, const QString &savedFile);
};

} // namespace halvorn
