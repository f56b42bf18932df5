// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/closeconsent.h"

#include <chrono>

namespace halvorn {

// Decides whether a window may close by moving one step value through Idle, Asking, Prompting and
// Closing. CloseConsent only changes the step; CloseConsentWatch notes the step before each call,
// applies the rule and hands the old step to follow(), which runs the timer and emits the signals.
// No call leaves Closing, so later attempts are accepted at once.
bool CloseConsent::closeAttempted()
{
    if (m_step == Step::Idle)
        m_step = Step::Asking;
    return m_step == Step::Closing;
}

void CloseConsent::pageAgreed()
{
    if (m_step == Step::Asking)
        m_step = Step::Closing;
}

void CloseConsent::leavePromptShown()
{
    if (m_step == Step::Asking)
        m_step = Step::Prompting;
}

void CloseConsent::leavePromptAnswered(bool leave)
{
    // After Leave the page still has to unload, within the time limit again.
    if (m_step == Step::Prompting)
        m_step = leave ? Step::Asking : Step::Idle;
}

CloseConsentWatch::CloseConsentWatch(QObject *parent)
    : QObject(parent)
{
    using namespace std::chrono_literals;
    m_answerTime.setSingleShot(true);
    m_answerTime.setInterval(5s);
    connect(&m_answerTime, &QTimer::timeout, this, [this] {
        const auto before = m_consent.step();
        m_consent.pageTimedOut();
        follow(before);
    });
}

bool CloseConsentWatch::closeAttempted()
{
    const auto before = m_consent.step();
    const bool closes = m_consent.closeAttempted();
    follow(before);
    return closes;
}

void CloseConsentWatch::pageAgreed()
{
    const auto before = m_consent.step();
    m_consent.pageAgreed();
    follow(before);
}

void CloseConsentWatch::leavePromptShown()
{
    const auto before = m_consent.step();
    m_consent.leavePromptShown();
    follow(before);
}

void CloseConsentWatch::leavePromptAnswered(bool leave)
{
    const auto before = m_consent.step();
    m_consent.leavePromptAnswered(leave);
    follow(before);
}

void CloseConsentWatch::follow(CloseConsent::Step before)
{
    using enum CloseConsent::Step;
    const auto now = m_consent.step();
    // A second close attempt while Asking ends here, so it neither restarts the five seconds nor
    // asks the page again.
    if (now == before)
        return;
    // Answering Leave re-enters Asking and gets a full five seconds; Prompting stops the clock.
    if (now == Asking)
        m_answerTime.start();
    else
        m_answerTime.stop();
    // Prompting also leads back to Asking, but by then the page has already been asked.
    if (before == Idle && now == Asking)
        Q_EMIT askPage();
    if (now == Closing)
        Q_EMIT closeWindow();
}

} // namespace halvorn
