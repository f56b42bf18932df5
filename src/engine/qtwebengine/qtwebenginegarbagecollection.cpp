// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginegarbagecollection.h"

#include "base/logging.h"
#include "engine/qtwebengine/qtwebengineversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <QVariant>
#if HALVORN_ENGINE_HAS_FRAMES
#include <QWebEngineFrame>
#endif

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

std::optional<QList<qint64>> listRenderers()
{
#if defined(Q_OS_LINUX)
    // The engine's zygote forks the renderers: they are the application's
    // descendants, not its children. Renderers fork nothing, and hold most
    // of the threads whose children would be read.
    QList<qint64> renderers;
    QList<qint64> processes {QCoreApplication::applicationPid()};
    while (!processes.isEmpty()) {
        const qint64 process = processes.takeLast();
        QFile commandLine(u"/proc/%1/cmdline"_s.arg(process));
        if (process != QCoreApplication::applicationPid() && commandLine.open(QIODevice::ReadOnly)
            && commandLine.readAll().contains("--type=renderer")) {
            renderers.append(process);
            continue;
        }
        const QString tasks = u"/proc/%1/task"_s.arg(process);
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks + u'/' + task + u"/children"_s);
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &child : children.readAll().split(' ')) {
                if (const qint64 pid = child.trimmed().toLongLong(); pid > 0)
                    processes.append(pid);
            }
        }
    }
    return renderers;
#else
    return std::nullopt;
#endif
}

namespace {

// Every view's renderers, read together; made with the first view, and
// ended with the application.
class RendererChecks : public QObject
{
public:
    explicit RendererChecks(QObject *parent)
        : QObject(parent)
    {
        m_timer.setInterval(CollectionSchedule::checkInterval);
        connect(&m_timer, &QTimer::timeout, this, &RendererChecks::check);
    }

    void add(QtWebEngineGarbageCollection *view)
    {
        m_views.append(view);
        if (!m_timer.isActive())
            m_timer.start();
    }

    void remove(QtWebEngineGarbageCollection *view)
    {
        m_views.removeAll(view);
        if (m_views.isEmpty())
            m_timer.stop();
    }

private:
    void check()
    {
        QList<qint64> pages;
        for (const QtWebEngineGarbageCollection *view : std::as_const(m_views)) {
            if (const qint64 renderer = view->pageRenderer(); renderer > 0 && !pages.contains(renderer))
                pages.append(renderer);
        }
        // Where the system does not list them, the pages' renderers alone.
        QList<qint64> renderers = listRenderers().value_or(QList<qint64> {});
        for (qint64 page : std::as_const(pages)) {
            if (!renderers.contains(page))
                renderers.append(page);
        }
        QList<RendererReading> readings;
        for (qint64 renderer : std::as_const(renderers)) {
            if (const std::optional<RendererReading> reading = readRenderer(renderer))
                readings.append(*reading);
        }

        const RendererCollections::Due due = m_collections.check(readings, pages);
        for (const RendererReading &reading : std::as_const(readings)) {
            const bool page = due.pages.contains(reading.renderer);
            if (page || (due.otherSitesFrames && !pages.contains(reading.renderer)))
                qCDebug(lcBrowsing, "%s collects its garbage: its renderer holds %lld MiB, has run %lld ms",
                    page ? "a page" : "frames of other sites", reading.residentBytes / (qint64(1024) * 1024),
                    qint64(reading.cpuTime.count()));
        }
        // Views that share a renderer share its heap: one collects for all.
        for (qint64 renderer : std::as_const(due.pages)) {
            const auto view = std::find_if(m_views.cbegin(), m_views.cend(),
                [renderer](const QtWebEngineGarbageCollection *view) { return view->pageRenderer() == renderer; });
            if (view != m_views.cend())
                (*view)->collectInPage();
        }
        if (due.otherSitesFrames) {
            for (const QtWebEngineGarbageCollection *view : std::as_const(m_views))
                view->collectInOtherSitesFrames();
        }
    }

    QList<QtWebEngineGarbageCollection *> m_views;
    RendererCollections m_collections;
    QTimer m_timer;
};

QPointer<RendererChecks> rendererChecks;

#if HALVORN_ENGINE_HAS_FRAMES
// Every frame below `frame` of a host not yet in `hosts`, one a host.
void collectInFramesBelow(const QWebEngineFrame &frame, QSet<QString> &hosts)
{
    for (QWebEngineFrame child : frame.children()) { // runJavaScript() is not const
        const QUrl url = child.url();
        if ((url.scheme() == u"https" || url.scheme() == u"http") && !hosts.contains(url.host())) {
            hosts.insert(url.host());
            child.runJavaScript(
                QtWebEngineGarbageCollection::collectScript(), quint32(QtWebEngineGarbageCollection::world()));
        }
        collectInFramesBelow(child, hosts);
    }
}
#endif

} // namespace

QtWebEngineGarbageCollection::QtWebEngineGarbageCollection(QObject *parent)
    : QObject(parent)
{
    if (engineCollectsByItself())
        return;
    if (!rendererChecks)
        rendererChecks = new RendererChecks(QCoreApplication::instance());
    rendererChecks->add(this);
}

QtWebEngineGarbageCollection::~QtWebEngineGarbageCollection()
{
    if (rendererChecks)
        rendererChecks->remove(this);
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

void QtWebEngineGarbageCollection::collectInPage()
{
    Q_EMIT collectRequested();
}

qint64 QtWebEngineGarbageCollection::pageRenderer() const
{
    return m_view ? m_view->property("renderProcessPid").toLongLong() : 0;
}

void QtWebEngineGarbageCollection::collectInOtherSitesFrames() const
{
#if HALVORN_ENGINE_HAS_FRAMES
    if (!m_view)
        return;
    // The view's frame is the engine's own kind of QWebEngineFrame, with
    // nothing of its own but what QML needs.
    const QVariant value = m_view->property("mainFrame");
    const QMetaObject *type = value.metaType().metaObject();
    if (!type || !type->inherits(&QWebEngineFrame::staticMetaObject))
        return;
    const QWebEngineFrame &page = *static_cast<const QWebEngineFrame *>(value.constData());
    // Frames of the page's own host run in the page's renderer.
    QSet<QString> hosts {page.url().host()};
    collectInFramesBelow(page, hosts);
#endif
}

} // namespace halvorn
