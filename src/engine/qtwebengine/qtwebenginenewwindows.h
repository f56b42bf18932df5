// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The new-window decision (browsing/newwindowplace.h) as the engine's view
// asks for it.
class QtWebEngineNewWindows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Place { Refused, Popup, HalvornWindow, DefaultBrowser, OtherApplication };
    Q_ENUM(Place)

    using QObject::QObject;

    // `request` is the engine's QWebEngineNewWindowRequest.
    Q_INVOKABLE halvorn::QtWebEngineNewWindows::Place placeOf(QObject *request) const;
    Q_INVOKABLE void openInDefaultBrowser(const QUrl &url) const;
};

} // namespace halvorn
