// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginegarbagecollection.h"

#include "base/logging.h"
#include "browsing/rendererprocesses.h"
#include "engine/qtwebengine/qtwebengineversion.h"

#include <QCoreApplication>
#include <QSet>
#include <QTimer>
#include <QVariant>
#if HALVORN_ENGINE_HAS_FRAMES
#include <QWebEngineFrame>
#endif

using namespace Qt::StringLiterals;

namespace halvorn {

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
