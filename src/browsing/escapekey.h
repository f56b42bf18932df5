// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// What one Esc ends in a window: full screen first, else the find bar, else
// the page's load; with none of these it belongs to the page.
class EscapeKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Ends {
        Nothing, // the page has the key
        FullScreen,
        FindBar,
        Load,
    };
    Q_ENUM(Ends)

    using QObject::QObject;

    Q_INVOKABLE static halvorn::EscapeKey::Ends ends(bool fullScreen, bool findBarOpen, bool loading)
    {
        return fullScreen ? FullScreen : findBarOpen ? FindBar : loading ? Load : Nothing;
    }
};

} // namespace halvorn
