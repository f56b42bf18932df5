// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The page has the keyboard unless something of Halvorn's holds it, so that
// typing never goes nowhere: asked when the window becomes active and
// whenever a dialog, menu, bar or notice lets the keyboard go.
class PageFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether the page takes the keyboard in a window that is `active` and
    // where `holder` has it (null for nothing). A holder that no longer
    // shows holds nothing, nor do the window's own content and the popups'
    // overlay, which have it only when nothing else does.
    Q_INVOKABLE static bool takesFreeFocus(
        bool active, const QObject *holder, bool holderVisible, const QObject *windowContent, const QObject *overlay)
    {
        if (!active)
            return false;
        return holder == nullptr || !holderVisible || holder == windowContent || holder == overlay;
    }
};

} // namespace halvorn
