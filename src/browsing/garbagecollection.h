// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QList>
#include <QtGlobal>

#include <chrono>
#include <map>
#include <optional>

namespace halvorn {

// What the system says of a page's renderer process at one reading.
struct RendererReading
{
    qint64 renderer = 0; // the process: a crashed page's next one, or another site's, starts over
    qint64 residentBytes = 0;
    std::chrono::milliseconds cpuTime {0}; // all the process has run, on every core
};

// When a page collects its garbage on Halvorn's word, for an engine whose
// pages never collect by themselves (why: QtWebEngineGarbageCollection). The
// renderer is read every checkInterval, and the page collects
// - once the renderer has run for cpuBudget since the last collection: a
//   busy page makes garbage as it runs, and a collection frees it for reuse
//   without giving it back to the system, so the resident memory alone
//   would not show the garbage that fills that room again;
// - or sooner, once its resident memory has grown by a step over its
//   lowest reading since the last collection: a quarter of that low, and at
//   least 64 MiB.
// A page that neither runs nor grows never collects.
class CollectionSchedule
{
public:
    static constexpr std::chrono::seconds checkInterval {2};
    static constexpr std::chrono::milliseconds cpuBudget {2000};
    static constexpr qint64 minimumStep = qint64(64) * 1024 * 1024;

    // True when the page should collect now.
    bool shouldCollect(const RendererReading &reading);

    // The page collected now, on another renderer's schedule.
    void collected(const RendererReading &reading);

    // The growth over the low that makes the next collection; the minimum
    // before the first reading.
    qint64 step() const;

private:
    qint64 m_renderer = 0;
    std::optional<qint64> m_low; // none right after a collection
    std::chrono::milliseconds m_cpuAtLastCollection {0};
};

// Which renderers collect at one check, from a reading of each renderer that
// runs Halvorn's pages. A renderer that runs a view's page (its main frame)
// collects on its own schedule. The others run frames of other sites, and
// the engine does not say which frame runs where: when one of them is due,
// every frame of another site collects, and all of those renderers count
// as collected.
class RendererCollections
{
public:
    struct Due
    {
        QList<qint64> pages; // the renderers whose page collects
        bool otherSitesFrames = false;
    };

    // `pageRenderers`: the renderers that run a view's page; a renderer
    // missing from `readings` is gone, and starts over if it comes back.
    Due check(const QList<RendererReading> &readings, const QList<qint64> &pageRenderers);

private:
    std::map<qint64, CollectionSchedule> m_schedules;
};

} // namespace halvorn
