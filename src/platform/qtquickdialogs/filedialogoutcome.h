// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// Receives a file dialog's outcome from QML.
class FileDialogOutcome : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the file dialogs")

public:
    using QObject::QObject;
    Q_INVOKABLE void finish(const QList<QUrl> &files) { Q_EMIT finished(files); }
Q_SIGNALS:
    void finished(const QList<QUrl> &files);
};

} // namespace halvorn
