// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// Pages in the accessibility tree that screen readers read. Before the
// engine starts: Qt WebEngine 6.4 leaves pages out of it on Linux unless its
// environment variable asks (later engines put them in unless it says 0).
// What the user set is left as it is. Pages are exposed only while an
// assistive technology is listening, so this costs nothing without one.
void exposePagesToAssistiveTechnology();

// Takes the page of `view` out of the accessibility tree once its renderer
// has died. The engine keeps a dead page's objects until the view loads
// again, and the page's top object then reaches for the renderer's view,
// already gone: a screen reader asking for its parent crashes Halvorn. Out
// of the tree, any object of that page that a screen reader still holds is
// just gone. Does nothing while no assistive technology listens.
void forgetDeadPage(QQuickItem &view);

// forgetDeadPage() for QML.
class QtWebEngineAccessibility : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void forgetDeadPage(QQuickItem *view) const;
};

} // namespace halvorn
