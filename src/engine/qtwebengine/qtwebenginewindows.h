// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QRect>
#include <QUrl>
#include <QVariantMap>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace halvorn {

// The windows that pages get, made by the window owner: another Halvorn
// window, or a popup window around the page's new view.
class QtWebEngineWindows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The engine's view in a new Halvorn window, to open the page's new
    // contents in; null when no window can be made.
    Q_INVOKABLE QQuickItem *openScreenWindow() const;
    // A new window whose content is the component at `content`, made with
    // `properties`, as large as the page asked (`requestedGeometry`), or
    // 600 by 600 when it did not say, over `opener`, the window of the page
    // that opened it. Null when no window can be made.
    Q_INVOKABLE QObject *openPopupWindow(
        const QUrl &content, const QVariantMap &properties, const QRect &requestedGeometry, QWindow *opener) const;
};

} // namespace halvorn
