// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/garbagecollection.h"

#include <algorithm>

namespace halvorn {

// Tells from periodic readings which renderers are due for a collection. RendererCollections keeps
// one CollectionSchedule per renderer and asks each in turn; a schedule compares the reading with
// the baselines of its last collection, and answering true already resets them.
bool CollectionSchedule::shouldCollect(const RendererReading &reading)
{
    // The first reading only sets the baselines, so CPU time spent before it does not count
    // towards the budget.
    if (reading.renderer != m_renderer) {
        m_renderer = reading.renderer;
        m_low = reading.residentBytes;
        m_cpuAtLastCollection = reading.cpuTime;
        return false;
    }
    const bool ranItsBudget = reading.cpuTime - m_cpuAtLastCollection >= cpuBudget;
    const bool grewAStep = m_low && reading.residentBytes - *m_low >= step();
    if (ranItsBudget || grewAStep) {
        collected(reading);
        return true;
    }
    // After a collection the next reading sets the low, and later ones can only bring it down.
    if (!m_low || reading.residentBytes < *m_low)
        m_low = reading.residentBytes;
    return false;
}

void CollectionSchedule::collected(const RendererReading &reading)
{
    m_renderer = reading.renderer;
    m_low.reset();
    m_cpuAtLastCollection = reading.cpuTime;
}

qint64 CollectionSchedule::step() const
{
    // With a low of 400 MiB the step is 100 MiB; below 256 MiB the minimum applies.
    return std::max(minimumStep, m_low.value_or(0) / 4);
}

RendererCollections::Due RendererCollections::check(
    const QList<RendererReading> &readings, const QList<qint64> &pageRenderers)
{
    std::erase_if(m_schedules, [&readings](const auto &schedule) {
        return std::none_of(readings.cbegin(), readings.cend(),
            [&schedule](const RendererReading &reading) { return reading.renderer == schedule.first; });
    });
    Due due;
    QList<RendererReading> frameRenderers;
    for (const RendererReading &reading : readings) {
        const bool runsAPage = pageRenderers.contains(reading.renderer);
        if (!runsAPage)
            frameRenderers.append(reading);
        if (m_schedules[reading.renderer].shouldCollect(reading)) {
            if (runsAPage)
                due.pages.append(reading.renderer);
            else
                due.otherSitesFrames = true;
        }
    }
    // Done after the loop, so that frame renderers read before the due one are reset too.
    if (due.otherSitesFrames) {
        for (const RendererReading &reading : std::as_const(frameRenderers))
            m_schedules[reading.renderer].collected(reading);
    }
    return due;
}

} // namespace halvorn
