// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/garbagecollection.h"

#include <QList>
#include <QtGlobal>

#include <optional>

namespace halvorn {

// The renderer processes as the system sees them, for the garbage
// collection's readings. Each system that says is read in platform/: /proc
// on Linux (procfs/), the process API on Windows (win32/); elsewhere nothing
// is read, and no page collects on Halvorn's word.
#if defined(Q_OS_LINUX) || defined(Q_OS_WIN)
// The renderer process `pid` as the system sees it now; none where it cannot
// be read (the process is gone).
std::optional<RendererReading> readRenderer(qint64 pid);

// The renderer processes that this application started, its pages' and its
// frames'; none where the system does not say (it is not Linux).
std::optional<QList<qint64>> listRenderers();
#else
inline std::optional<RendererReading> readRenderer(qint64)
{
    return std::nullopt;
}

inline std::optional<QList<qint64>> listRenderers()
{
    return std::nullopt;
}
#endif

} // namespace halvorn
