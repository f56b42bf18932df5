// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/crashrecovery.h"

namespace halvorn {

// Answers each renderer crash with an automatic reload or a wait for the user, judged by the time
// since the previous crash.
bool CrashReloadRule::crashed(Clock::time_point now)
{
    const bool reloads = !m_lastCrash || now - *m_lastCrash >= quietPeriod;
    // Recorded even when the reload is refused: crashes at 0, 20 and 45 seconds reload just once,
    // as the last gap is 25 seconds.
    m_lastCrash = now;
    return reloads;
}

CrashRecovery::Reaction CrashRecovery::rendererEnded(bool normally, CrashReloadRule::Clock::time_point now)
{
    if (normally)
        return None;
    setShowing(true);
    return m_rule.crashed(now) ? Reload : WaitForUser;
}

void CrashRecovery::setShowing(bool showing)
{
    if (showing == m_showing)
        return;
    m_showing = showing;
    Q_EMIT showingChanged();
}

} // namespace halvorn
