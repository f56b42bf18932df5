// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// Whether the window may close while it shows a page. The page is asked
// first, as a browser tab is, so that its leave prompt can keep the window
// open; a page that does not answer in time is not waited for.
class CloseConsent
{
public:
    enum class Step {
        Idle, // the page has not been asked
        Asking, // the page has been asked and not answered yet
        Prompting, // the page's leave prompt is up: the user answers, no time limit
        Closing, // the window may close
    };

    // The window is about to close: true when it may. After the first
    // attempt the step is Asking, and the caller asks the page.
    bool closeAttempted();
    // The page agreed to close, or did not answer in time. Unasked, the
    // page's own wish to close changes nothing.
    void pageAgreed();
    void pageTimedOut() { pageAgreed(); }
    void leavePromptShown();
    void leavePromptAnswered(bool leave);

    Step step() const { return m_step; }

private:
    Step m_step = Step::Idle;
};

// The rule with the page's time limit, for the view's window.
class CloseConsentWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CloseConsentWatch(QObject *parent = nullptr);

    // Called from the window's closing signal: true accepts the close; false
    // keeps the window and emits askPage() the first time.
    Q_INVOKABLE bool closeAttempted();
    Q_INVOKABLE void pageAgreed();
    Q_INVOKABLE void leavePromptShown();
    Q_INVOKABLE void leavePromptAnswered(bool leave);

Q_SIGNALS:
    void askPage();
    void closeWindow();

private:
    void follow(CloseConsent::Step before);

    CloseConsent m_consent;
    QTimer m_answerTime;
};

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
