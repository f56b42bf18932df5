// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// What the page's leave prompt (its beforeunload handler's) asks about. The
// engine asks the same way whether the page is being reloaded or left;
// Halvorn knows when it started a reload itself (its keys, its menu), and a
// prompt that comes before that reload's load starts is about the reload.
class LeavePrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY wordsChanged)
    Q_PROPERTY(QString acceptText READ acceptText NOTIFY wordsChanged)

public:
    using QObject::QObject;

    // Halvorn asked the engine to reload the page.
    Q_INVOKABLE void reloadStarted() { m_reloadPending = true; }
    // A load of the page started: a reload asked for has gone ahead.
    Q_INVOKABLE void loadStarted() { m_reloadPending = false; }
    // The window is closing: what the page asks now is about leaving.
    Q_INVOKABLE void closeStarted() { m_reloadPending = false; }
    // The prompt shows now: its words are title() and acceptText(). Cancel
    // there stops the reload, so a later prompt is about something else.
    Q_INVOKABLE void promptShown();

    bool forReload() const { return m_forReload; }
    // Chromium's words for a reload; Halvorn's app words for leaving.
    QString title() const;
    QString acceptText() const;

Q_SIGNALS:
    void wordsChanged();

private:
    bool m_reloadPending = false;
    bool m_forReload = false;
};

} // namespace halvorn
