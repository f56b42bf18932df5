// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "base/filepickers.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;

namespace halvorn {

// The desktop file selector and image picker. Halvorn registers them
// because it depends on those components, though no screen uses them yet.
// Both show Qt Quick's file dialog.
class DesktopFileSelector : public FileSelectorPlatform
{
public:
    explicit DesktopFileSelector(QQmlEngine &engine);
    QCoro::Task<QList<QUrl>> openFiles(QStringList nameFilters) override;

private:
    QPointer<QQmlEngine> m_engine;
};

class DesktopImagePicker : public ImagePickerPlatform
{
public:
    explicit DesktopImagePicker(QQmlEngine &engine);
    QCoro::Task<QUrl> pickImage() override;

private:
    QPointer<QQmlEngine> m_engine;
};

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
