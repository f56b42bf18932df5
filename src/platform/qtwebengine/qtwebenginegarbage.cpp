// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/qtwebengine/qtwebenginegarbage.h"

#include "base/logging.h"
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

std::optional<RendererReading> readRenderer(qint64 pid)
{
#if defined(Q_OS_LINUX)
    // statm: the size, then what is resident, in pages; stat: after the
    // name in parentheses (which may hold either), the state, then from the
    // 12th field on the user and system time in clock ticks.
    QFile statm(u"/proc/%1/statm"_s.arg(pid));
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!statm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> memory = statm.readAll().split(' ');
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool residentRead = false;
    bool userRead = false;
    bool systemRead = false;
    const qint64 pages = memory.value(1).toLongLong(&residentRead);
    const qint64 ticks = fields.value(11).toLongLong(&userRead) + fields.value(12).toLongLong(&systemRead);
    if (!residentRead || !userRead || !systemRead)
        return std::nullopt;
    return RendererReading {
        pid, pages * sysconf(_SC_PAGESIZE), std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK))};
#elif defined(Q_OS_WIN)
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
    const std::optional<RendererReading> reading = readRenderer(renderer);
    if (reading && m_schedule.shouldCollect(*reading)) {
        qCDebug(lcBrowsing, "the page collects its garbage: its renderer holds %lld MiB, has run %lld ms",
            reading->residentBytes / (qint64(1024) * 1024), qint64(reading->cpuTime.count()));
        Q_EMIT collectRequested();
    }
}

} // namespace halvorn
