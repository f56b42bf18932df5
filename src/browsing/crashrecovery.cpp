// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/crashrecovery.h"

namespace halvorn {

bool CrashReloadRule::crashed(Clock::time_point now)
{
    const bool reloads = !m_lastCrash || now - *m_lastCrash >= quietPeriod;
    m_lastCrash = now;
    return reloads;
}

} // namespace halvorn
