// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/rendererprocesses.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

namespace halvorn {

std::optional<RendererReading> readRenderer(qint64 pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return std::nullopt;
    PROCESS_MEMORY_COUNTERS counters {};
    FILETIME created {}, exited {}, system {}, user {};
    const bool read = GetProcessMemoryInfo(process, &counters, sizeof counters)
        && GetProcessTimes(process, &created, &exited, &system, &user);
    CloseHandle(process);
    if (!read)
        return std::nullopt;
    // FILETIMEs count 100 ns.
    const auto hundredNanoseconds
        = [](const FILETIME &time) { return (qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime; };
    return RendererReading {pid, qint64(counters.WorkingSetSize),
        std::chrono::milliseconds((hundredNanoseconds(system) + hundredNanoseconds(user)) / 10000)};
}

// Not listed here: the pages' renderers, which their views name, are read
// alone.
std::optional<QList<qint64>> listRenderers()
{
    return std::nullopt;
}

} // namespace halvorn
