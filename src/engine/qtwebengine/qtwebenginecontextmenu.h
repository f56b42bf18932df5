// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/contextmenu.h"

#include <QObject>
#include <QVariantList>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// What the menu may do, from the engine's edit flags.
int contextMenuEditFlags(QWebEngineContextMenuRequest::EditFlags flags);

// The engine's action for a row's, NoWebAction for the one the view does
// otherwise (ReplaceMisspelledWord, with the row's text). WebEngineView's
// actions are QWebEnginePage's, value for value.
QWebEnginePage::WebAction contextMenuWebAction(ContextMenuRows::Action action);

// The page's right-click menu (browsing/contextmenu.h) on Qt WebEngine: the
// engine's request as the menu's target, and a row's action as the engine's.
class QtWebEngineContextMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The rows for `request`, the engine's ContextMenuRequest, as
    // ContextMenuRows::rowsFor has them.
    Q_INVOKABLE static QVariantList rowsFor(QObject *request, bool canGoBack, bool canGoForward);
    Q_INVOKABLE static int webAction(halvorn::ContextMenuRows::Action action) { return contextMenuWebAction(action); }
};

} // namespace halvorn
