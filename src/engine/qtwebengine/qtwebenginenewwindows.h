// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/newwindowplace.h"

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
    using QObject::QObject;

    // `request` is the engine's QWebEngineNewWindowRequest.
    Q_INVOKABLE halvorn::newwindow::NewWindowPlace placeOf(QObject *request) const;
    Q_INVOKABLE void openInDefaultBrowser(const QUrl &url) const;
};

} // namespace halvorn
