// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/garbagecollection.h"

#include <algorithm>

namespace halvorn {

bool CollectionSchedule::shouldCollect(qint64 renderer, qint64 residentBytes)
{
    if (renderer != m_renderer) {
        m_renderer = renderer;
        m_low = residentBytes;
        return false;
    }
    if (!m_low || residentBytes < *m_low) {
        m_low = residentBytes;
        return false;
    }
    if (residentBytes - *m_low < step())
        return false;
    m_low.reset();
    return true;
}

qint64 CollectionSchedule::step() const
{
    return std::max(minimumStep, m_low.value_or(0) / 4);
}

} // namespace halvorn
