// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/loadretryschedule.h"

#include <QString>

namespace halvorn {

// What Halvorn says in place of the engine's own page about a failed load:
// the engine's words for a refused certificate ("might be temporarily down")
// mislead, and it does not know that Halvorn retries a network failure by
// itself. Other failures keep the engine's page.
struct LoadFailureNotice
{
    QString title; // empty: no notice
    QString text;

    friend bool operator==(const LoadFailureNotice &, const LoadFailureNotice &) = default;
};

// The notice over the page from a failure it tells of until a page loads.
// Loads that start meanwhile (the retries, the user's reload) keep it up
// until they end, so that it does not flicker at every retry.
class LoadFailurePage
{
public:
    // True when the notice changed.
    bool follow(const MainFrameLoad &load);
    const LoadFailureNotice &notice() const { return m_notice; }

    static LoadFailureNotice noticeFor(bool httpStatus, int errorCode);

private:
    LoadFailureNotice m_notice;
};

} // namespace halvorn
