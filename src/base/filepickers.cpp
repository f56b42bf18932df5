// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/filepickers.h"

#include "base/currentimplementation.h"

namespace halvorn {

// Gives the file selector and the image picker a process-wide slot each, through
// CurrentImplementation. The slots are separate because the template is instantiated per
// interface, and each current() is null until its setCurrent() has succeeded.
FileSelectorPlatform *FileSelectorPlatform::current()
{
    return CurrentImplementation<FileSelectorPlatform>::get();
}

void FileSelectorPlatform::setCurrent(std::unique_ptr<FileSelectorPlatform> implementation)
{
    // Ownership moves into the slot, and a replaced implementation is destroyed.
    CurrentImplementation<FileSelectorPlatform>::set(std::move(implementation), "file selector");
}

ImagePickerPlatform *ImagePickerPlatform::current()
{
    return CurrentImplementation<ImagePickerPlatform>::get();
}

void ImagePickerPlatform::setCurrent(std::unique_ptr<ImagePickerPlatform> implementation)
{
    CurrentImplementation<ImagePickerPlatform>::set(std::move(implementation), "image picker");
}

} // namespace halvorn
