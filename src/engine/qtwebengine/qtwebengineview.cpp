// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebengineview.h"

#include "base/console.h"
#include "base/logging.h"
#include "browsing/profilefolder.h"
#include "browsing/spelling.h"
#include "engine/qtwebengine/qtwebenginenotifications.h"
#include "engine/qtwebengine/qtwebenginepermissionbridge.h"
#include "engine/qtwebengine/qtwebengineversion.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLatin1StringView>
#include <QLibraryInfo>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWebEngineProfile>
#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <utility>

namespace halvorn {
namespace {

const char *const viewComponentUrl = "qrc:/qt/qml/Halvorn/Engine/engine/qtwebengine/QtWebEngineView.qml";
const char *const engineStartingUrl = "qrc:/qt/qml/Halvorn/Engine/engine/qtwebengine/EngineStarting.qml";

// Whether pages can be spell checked in the application's locale: true when
// the engine will find its dictionary, which it is told of here when it
// would not look there itself. Asked before the first profile exists, which
// is when the engine starts and reads where its dictionaries are.
bool prepareSpelling()
{
    const char *const variable = "QTWEBENGINE_DICTIONARIES_PATH";
    const std::optional<SpellingDictionaryFolder> folder
        = spellingDictionaryFolder(spellingLanguage.toString(), QCoreApplication::applicationDirPath(),
            QLibraryInfo::path(QLibraryInfo::DataPath), qEnvironmentVariable(variable));
    if (!folder) {
        qCWarning(lcBrowsing).noquote() << QStringLiteral(
            "No %1 spelling dictionary for the engine was found: pages are not spell checked.")
                                               .arg(spellingLanguage);
        return false;
    }
    if (folder->tellEngine)
        qputenv(variable, QFile::encodeName(folder->path));
    return true;
}

} // namespace

void QtWebEngineWebView::createView(WebViewHost &host)
{
    QQuickItem &item = host.item();
    QQmlEngine *engine = qmlEngine(&item);
    if (!engine)
        throw std::logic_error("the web view must be created by a QML engine");
    // Settings this view cannot honour are refused before anything is made.
    QtWebEngineSettings settings = QtWebEngineSettings::fromRecord(host.creation().settings.toRecord());
    if (m_profile || m_engineStartsOnceShown)
        makeView(host, settings, *engine);
    else
        startEngineOnceShown(host, std::move(settings));
}

void QtWebEngineWebView::startEngineOnceShown(WebViewHost &host, QtWebEngineSettings settings)
{
    // The engine's start holds the main thread for a third of a second or
    // more, and the window would show nothing until it is over: the window
    // shows its first frame, with the app bar and a loading bar, and the
    // engine starts behind it. An item that is in no shown window once the
    // loop has turned has no frame to wait for.
    m_engineStartsOnceShown = true;
    struct Pending
    {
        WebViewHost &host;
        QPointer<QQuickItem> item;
        QPointer<QQuickItem> standIn;
        QtWebEngineSettings settings;
        QMetaObject::Connection windowChanged;
        QMetaObject::Connection frameSwapped;
        // The view's QML, read on the QML engine's thread while this one
        // starts the engine. Freed with the rest of the wait, while the QML
        // engine still exists: the wait goes with its item.
        std::unique_ptr<QQmlComponent> viewQmlAhead;
        bool started = false;
    };
    QQuickItem *standIn = makeStandIn(host.item(), settings.backgroundColor);
    const auto pending = std::make_shared<Pending>(Pending {host, &host.item(), standIn, std::move(settings), {}, {},
        std::make_unique<QQmlComponent>(
            qmlEngine(&host.item()), QUrl(QString::fromLatin1(viewComponentUrl)), QQmlComponent::Asynchronous),
        false});
    // Once, whichever comes first; nothing when the item is gone.
    const auto start = [this, pending] {
        if (std::exchange(pending->started, true))
            return;
        QObject::disconnect(pending->windowChanged);
        QObject::disconnect(pending->frameSwapped);
        delete pending->standIn.data();
        QQmlEngine *engine = pending->item ? qmlEngine(pending->item.data()) : nullptr;
        if (!engine)
            return;
        try {
            makeView(pending->host, pending->settings, *engine);
        } catch (...) {
            reportUncaughtError(std::current_exception());
        }
        pending->viewQmlAhead.reset();
    };
    QQuickItem *item = &host.item();
    // The item is made before its root is put in the window, and the first
    // frame can come before the loop turns: the window is followed from the
    // moment the item enters it.
    const auto followWindow = [item, pending, start](QQuickWindow *window) {
        QObject::disconnect(pending->frameSwapped);
        // Swapped on the render thread, where there is one; the engine
        // starts on this one.
        if (window)
            pending->frameSwapped
                = QObject::connect(window, &QQuickWindow::frameSwapped, item, start, Qt::QueuedConnection);
    };
    followWindow(item->window());
    pending->windowChanged = QObject::connect(item, &QQuickItem::windowChanged, item, followWindow);
    QTimer::singleShot(0, item, [item, start] {
        const QQuickWindow *window = item->window();
        if (!window || !window->isVisible()) {
            start();
            return;
        }
        // A window that the desktop keeps from drawing (started minimised,
        // or on a hidden workspace) still loads its page.
        QTimer::singleShot(1000, item, start);
    });
}

QQuickItem *QtWebEngineWebView::makeStandIn(QQuickItem &item, const QColor &background)
{
    QQmlComponent component(qmlEngine(&item), QUrl(QString::fromLatin1(engineStartingUrl)));
    auto *standIn = qobject_cast<QQuickItem *>(component.beginCreate(qmlContext(&item)));
    if (!standIn) {
        qCWarning(lcStartup).noquote() << component.errorString();
        return nullptr;
    }
    standIn->setParent(&item);
    standIn->setParentItem(&item);
    standIn->setProperty("color", background);
    component.completeCreate();
    return standIn;
}

void QtWebEngineWebView::makeView(WebViewHost &host, const QtWebEngineSettings &settings, QQmlEngine &qml)
{
    QQuickItem &item = host.item();
    // Until the view is whole, everything made here is freed if a step throws.
    std::unique_ptr<QQuickWebEngineProfile> newProfile;
    if (!m_profile) {
        // Once, as the first view starts: which Chromium the engine is built
        // on and how far its security fixes reach, as the engine itself says.
        // Made only when the line is written: by default it is not, on a
        // current engine.
        const auto engine = [] {
            return QStringLiteral("Qt WebEngine %1 (Chromium %2, security fixes up to Chromium %3)")
                .arg(QLatin1StringView(qWebEngineVersion()), QLatin1StringView(qWebEngineChromiumVersion()),
                    QLatin1StringView(qWebEngineChromiumSecurityPatchVersion()));
        };
#if HALVORN_ENGINE_WITHOUT_SECURITY_FIXES
        qCWarning(lcStartup).noquote() << engine()
                + QStringLiteral(" is older than 6.8: its Chromium no longer gets security fixes. "
                                 "Debian 13 with backports has a current engine.");
#else
        qCInfo(lcStartup).noquote() << engine();
#endif
        const bool spelling = prepareSpelling();
        // The engine starts with its first profile: the longest step of the start.
        qCDebug(lcStartup) << "engine starting";
        newProfile = settings.makeProfile(true);
        qCDebug(lcStartup) << "engine profile ready";
        // A profile that cannot be saved would lose every sign-in unseen: the
        // page still shows, off the record, and the user is told.
        if (!newProfile->isOffTheRecord()) {
            if (const std::optional<QString> problem = profileFolderProblem(newProfile->persistentStoragePath())) {
                qWarning().noquote() << QStringLiteral(
                    "Halvorn cannot keep its profile in %1 (%2): sign-ins will not be kept.")
                                            .arg(newProfile->persistentStoragePath(), *problem);
                newProfile = settings.makeProfile(false);
                m_profileKept = false;
            }
        }
        if (spelling) {
            newProfile->setSpellCheckLanguages({spellingLanguage.toString()});
            newProfile->setSpellCheckEnabled(true);
        }
    }
    QQuickWebEngineProfile *profile = m_profile ? m_profile.get() : newProfile.get();
    QQmlComponent component(&qml, QUrl(QString::fromLatin1(viewComponentUrl)));
    std::unique_ptr<QObject> object(component.beginCreate(qmlContext(&item)));
    if (!object)
        throw std::runtime_error("cannot create the Qt WebEngine view: " + component.errorString().toStdString());
    auto *view = qobject_cast<QQuickItem *>(object.get());
    if (!view)
        throw std::logic_error("the Qt WebEngine view is not an item");
    auto bridge = std::make_unique<QtWebEnginePermissionBridge>(host, *object);
    component.setInitialProperties(object.get(),
        {{QStringLiteral("bridge"), QVariant::fromValue(bridge.get())},
            {QStringLiteral("profile"), QVariant::fromValue(profile)}, {QStringLiteral("profileKept"), m_profileKept}});
    // In its place before it is complete: what it draws beside itself is
    // anchored to it, which only works between siblings.
    view->setParentItem(&item);
    component.completeCreate();
    settings.applyTo(*view);

    // The profile belongs to the QML engine that every window shares, which
    // outlives every view: any window may close first.
    if (newProfile) {
        m_profile = newProfile.release();
        m_profile->setParent(&qml);
        new QtWebEngineNotifications(*m_profile, m_profile);
    }
    bridge.release()->setParent(&item);
    object.release()->setParent(&item);
    view->setProperty("url", host.creation().startRequest.url);
    host.attachView(view, view);
    qCDebug(lcStartup) << "view made";
}

void QtWebEngineWebView::load(QQuickItem &view, const QUrl &url)
{
    view.setProperty("url", url);
}

} // namespace halvorn
