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

// The rule on the real clock, for the view.
class QtWebEngineCrashRecovery : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    Q_INVOKABLE bool reloadsBySelf() { return m_rule.crashed(CrashReloadRule::Clock::now()); }

private:
    CrashReloadRule m_rule;
};

} // namespace halvorn
