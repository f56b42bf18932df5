// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace halvorn {

// Two outside components that Halvorn depends on and registers at start-up,
// although no screen uses them yet.

// The file selector component: lets the user choose files to open.
class FileSelectorPlatform
{
public:
    virtual ~FileSelectorPlatform() = default;
    // The chosen files; none when the user cancels.
    virtual QCoro::Task<QList<QUrl>> openFiles(QStringList nameFilters) = 0;

    static FileSelectorPlatform *current();
    // Throws std::invalid_argument for an empty implementation.
    static void setCurrent(std::unique_ptr<FileSelectorPlatform> implementation);
};

// The image picker component: lets the user choose one image.
class ImagePickerPlatform
{
public:
    virtual ~ImagePickerPlatform() = default;
    // The chosen image; an empty address when the user cancels.
    virtual QCoro::Task<QUrl> pickImage() = 0;

    static ImagePickerPlatform *current();
    // Throws std::invalid_argument for an empty implementation.
    static void setCurrent(std::unique_ptr<ImagePickerPlatform> implementation);
};

} // namespace halvorn
