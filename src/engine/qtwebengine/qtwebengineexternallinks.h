// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The external-link decision (browsing/externallink.h) for the engine's
// view. The engine hands an address it does not load itself to the desktop
// once its navigation request is accepted; the view refuses every such
// request and asks the user through Halvorn's own dialog instead. The
// engine's settings let only a user's gesture reach that request.
class QtWebEngineExternalLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool isLoadedByEngine(const QUrl &url) const;
    // Whether the user may be asked to open `url` with another application.
    Q_INVOKABLE bool mayAsk(const QUrl &url) const;
    // Once the user agreed: hands `url` to the desktop, unless the decision
    // refuses it.
    Q_INVOKABLE void open(const QUrl &url) const;
};

} // namespace halvorn
