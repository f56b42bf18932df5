// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QUrl>
#include <QWebEngineNewWindowRequest>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// Where a window that a page asks for ends up.
enum class NewWindowPlace {
    refused, // not asked for by the user: scripts cannot open windows by themselves
    popup, // a window of its own that keeps `window.opener`
    halvornWindow, // another Halvorn window, for the start page's origin
    defaultBrowser, // Halvorn shows one service; other sites open in the user's browser
};

NewWindowPlace placeOfNewWindow(QWebEngineNewWindowRequest::DestinationType destination, bool userInitiated,
    const QUrl &url, const QUrl &startPage);

// The new-window decision as the engine's view asks for it.
class QtWebEngineNewWindows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Place { Refused, Popup, HalvornWindow, DefaultBrowser };
    Q_ENUM(Place)

    using QObject::QObject;

    // `request` is the engine's QWebEngineNewWindowRequest.
    Q_INVOKABLE halvorn::QtWebEngineNewWindows::Place placeOf(QObject *request) const;
    Q_INVOKABLE void openInDefaultBrowser(const QUrl &url) const;
};

} // namespace halvorn
