// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace halvorn {

// Whether a page whose renderer died reloads by itself. It does once; a page
// that dies again soon after waits for the user, so that a page that kills
// its renderer every time it loads cannot keep the view busy for ever.
class CrashReloadRule
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds quietPeriod {30};

    // Records a crash at `now`; true when the page may reload by itself.
    bool crashed(Clock::time_point now);

private:
    std::optional<Clock::time_point> m_lastCrash;
};

// The crash page in place of a page whose renderer died: shown from the
// crash until a page loads again. A renderer that ended normally (its page
// closed) is no crash.
class CrashRecovery : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)

public:
    enum Reaction {
        None, // not a crash
        Reload, // shows the crash page and reloads by itself
        WaitForUser, // shows the crash page until the user reloads
    };
    Q_ENUM(Reaction)

    using QObject::QObject;

    Q_INVOKABLE halvorn::CrashRecovery::Reaction rendererEnded(bool normally)
    {
        return rendererEnded(normally, CrashReloadRule::Clock::now());
    }
    Reaction rendererEnded(bool normally, CrashReloadRule::Clock::time_point now);
    // A page loaded: the crash page goes.
    Q_INVOKABLE void pageLoaded() { setShowing(false); }

    bool showing() const { return m_showing; }

Q_SIGNALS:
    void showingChanged();

private:
    void setShowing(bool showing);

    CrashReloadRule m_rule;
    bool m_showing = false;
};

} // namespace halvorn
