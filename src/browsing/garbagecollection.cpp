// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/garbagecollection.h"

#include <algorithm>

namespace halvorn {

bool CollectionSchedule::shouldCollect(const RendererReading &reading)
{
    if (reading.renderer != m_renderer) {
        m_renderer = reading.renderer;
        m_low = reading.residentBytes;
        m_cpuAtLastCollection = reading.cpuTime;
        return false;
    }
    const bool ranItsBudget = reading.cpuTime - m_cpuAtLastCollection >= cpuBudget;
    const bool grewAStep = m_low && reading.residentBytes - *m_low >= step();
    if (ranItsBudget || grewAStep) {
        m_low.reset();
        m_cpuAtLastCollection = reading.cpuTime;
        return true;
    }
    if (!m_low || reading.residentBytes < *m_low)
        m_low = reading.residentBytes;
    return false;
}

qint64 CollectionSchedule::step() const
{
    return std::max(minimumStep, m_low.value_or(0) / 4);
}

} // namespace halvorn
