// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/qtwebengine/qtwebenginegarbage.h"

#include "platform/qtwebengine/qtwebengineversion.h"

#include <QFile>
#include <QVariant>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#endif

using namespace Qt::StringLiterals;

namespace halvorn {

std::optional<qint64> rendererResidentBytes(qint64 pid)
{
#if defined(Q_OS_LINUX)
    // statm: total, then resident, in pages; cheaper than the maps' sums.
    QFile statm(u"/proc/%1/statm"_s.arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    bool read = false;
    const qint64 pages = fields.size() > 1 ? fields.at(1).toLongLong(&read) : 0;
    if (!read)
        return std::nullopt;
    return pages * sysconf(_SC_PAGESIZE);
#elif defined(Q_OS_WIN)
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return std::nullopt;
    PROCESS_MEMORY_COUNTERS counters {};
    const bool read = GetProcessMemoryInfo(process, &counters, sizeof counters);
    CloseHandle(process);
    if (!read)
        return std::nullopt;
    return qint64(counters.WorkingSetSize);
#else
    Q_UNUSED(pid);
    return std::nullopt;
#endif
}

QtWebEngineGarbageCollection::QtWebEngineGarbageCollection(QObject *parent)
    : QObject(parent)
{
    m_checks.setInterval(CollectionSchedule::checkInterval);
    connect(&m_checks, &QTimer::timeout, this, &QtWebEngineGarbageCollection::check);
    if (!engineCollectsByItself())
        m_checks.start();
}

QString QtWebEngineGarbageCollection::collectScript()
{
    // The script heap collects at once when memory outside it (an array
    // buffer's) grows past what it allows between collections, 64 MiB. A
    // buffer that no one writes to takes address space only, and handing it
    // back (transfer) frees even that before the page runs on.
    return u"(() => { const buffer = new ArrayBuffer(96 * 1024 * 1024); "
           u"if (buffer.transfer) buffer.transfer(0); })()"_s;
}

void QtWebEngineGarbageCollection::check()
{
    const qint64 renderer = m_view ? m_view->property("renderProcessPid").toLongLong() : 0;
    if (renderer <= 0)
        return;
    const std::optional<qint64> resident = rendererResidentBytes(renderer);
    if (resident && m_schedule.shouldCollect(renderer, *resident))
        Q_EMIT collectRequested();
}

} // namespace halvorn
