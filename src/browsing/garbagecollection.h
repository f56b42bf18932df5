// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>

namespace halvorn {

// When a page collects its garbage on Halvorn's word, for an engine whose
// pages never collect by themselves as they allocate: there, a page that
// keeps making and dropping elements grows its renderer without end. The
// renderer's resident memory is read every checkInterval; once it has grown
// by a step over its lowest reading since the last collection, the page
// collects, and the reading after that is the new low. The step is a quarter
// of that low, and at least 64 MiB, so that a big page collects no more
// often for the memory it uses than a small one, and a page that is not
// growing never collects.
class CollectionSchedule
{
public:
    static constexpr std::chrono::seconds checkInterval {2};
    static constexpr qint64 minimumStep = qint64(64) * 1024 * 1024;

    // One reading: `residentBytes` of the renderer process `renderer` (a
    // crashed page's next renderer, or another site's after a navigation,
    // starts over). True when the page should collect now.
    bool shouldCollect(qint64 renderer, qint64 residentBytes);

    // The growth over the low that makes the next collection; the minimum
    // before the first reading.
    qint64 step() const;

private:
    qint64 m_renderer = 0;
    std::optional<qint64> m_low; // none right after a collection
};

} // namespace halvorn
