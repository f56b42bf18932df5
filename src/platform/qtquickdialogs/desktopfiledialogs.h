// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "base/filepickers.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>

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

} // namespace halvorn
