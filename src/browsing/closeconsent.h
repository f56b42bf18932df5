// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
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

} // namespace halvorn
