// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebengineview.h"

#include "base/console.h"
#include "base/logging.h"
#include "browsing/profilefolder.h"
#include "browsing/spelling.h"
#include "engine/qtwebengine/qtwebenginenotifications.h"
#include "engine/qtwebengine/qtwebenginescreenshare.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLatin1StringView>
#include <QLibraryInfo>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWebEngineProfile>
#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <type_traits>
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

// Refuses `settings` unless its `member` is `honoured`: the one value this
// view has machinery for.
template<typename Value>
void requireHonoured(const WebViewSettings &settings, Value WebViewSettings::*member, const Value &honoured)
{
    if (settings.*member == honoured)
        return;
    QString value;
    if constexpr (std::is_same_v<Value, QStringList>)
        value = (settings.*member).join(u", ");
    else
        value = QVariant::fromValue(settings.*member).toString();
    throw std::invalid_argument(QStringLiteral("the Qt WebEngine view does not support %1 = %2")
                                    .arg(WebViewSettings::keyOf(member), value)
                                    .toStdString());
}

} // namespace

QtWebEngineSettings QtWebEngineSettings::fromRecord(const SettingsRecord &record)
{
    const WebViewSettings settings = WebViewSettings::fromRecord(record);
    // Event hooks and switches this view has no machinery for.
    for (bool WebViewSettings::*hook :
        {&WebViewSettings::useShouldOverrideUrlLoading, &WebViewSettings::useOnLoadResource,
            &WebViewSettings::useOnDownloadStart, &WebViewSettings::useShouldInterceptAjaxRequest,
            &WebViewSettings::useShouldInterceptFetchRequest, &WebViewSettings::disableVerticalScroll,
            &WebViewSettings::disableHorizontalScroll, &WebViewSettings::disableContextMenu})
        requireHonoured(settings, hook, false);
    requireHonoured(settings, &WebViewSettings::supportZoom, true);
    requireHonoured(settings, &WebViewSettings::resourceCustomSchemes, QStringList());
    requireHonoured(settings, &WebViewSettings::contentBlockers, QStringList());
    requireHonoured(settings, &WebViewSettings::preferredContentMode, 0);

    QtWebEngineSettings engine;
    engine.view = {
        {"javascriptEnabled", settings.javaScriptEnabled},
        {"javascriptCanOpenWindows", settings.javaScriptCanOpenWindowsAutomatically},
        {"playbackRequiresUserGesture", settings.mediaPlaybackRequiresUserGesture},
        {"localContentCanAccessFileUrls", settings.allowFileAccessFromFileURLs},
        {"localContentCanAccessRemoteUrls", settings.allowUniversalAccessFromFileURLs},
        // Qt has one switch for both scroll bars.
        {"showScrollBars", settings.verticalScrollBarEnabled && settings.horizontalScrollBarEnabled},
    };
    engine.backgroundColor = settings.transparentBackground ? QColor(Qt::transparent) : QColor(Qt::white);
    engine.incognito = settings.incognito;
    engine.cacheEnabled = settings.cacheEnabled;
    engine.clearCache = settings.clearCache;
    engine.userAgent = settings.userAgent;
    engine.applicationName = settings.applicationNameForUserAgent;
    return engine;
}

std::unique_ptr<QQuickWebEngineProfile> QtWebEngineSettings::makeProfile(bool onDisk) const
{
    // Not incognito: a named profile on disk, so that the engine keeps the
    // service's cookies and cache between runs.
    const bool named = onDisk && !incognito;
    const QString name = QStringLiteral("Halvorn");
#if HALVORN_ENGINE_NAMES_PROFILES_WHEN_MADE
    auto profile = named ? std::make_unique<QQuickWebEngineProfile>(name) : std::make_unique<QQuickWebEngineProfile>();
#else
    auto profile = std::make_unique<QQuickWebEngineProfile>();
    profile->setOffTheRecord(!named);
    if (named)
        profile->setStorageName(name);
#endif
    applyTo(*profile);
    return profile;
}

void QtWebEngineSettings::applyTo(QQuickWebEngineProfile &profile) const
{
    profile.setHttpCacheType(!cacheEnabled ? QQuickWebEngineProfile::NoCache
            : profile.isOffTheRecord()     ? QQuickWebEngineProfile::MemoryHttpCache
                                           : QQuickWebEngineProfile::DiskHttpCache);
#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
    // Every page permission request is decided again by the page-permission
    // rule: the engine keeps no answer, in memory or on disk.
    profile.setPersistentPermissionsPolicy(QQuickWebEngineProfile::PersistentPermissionsPolicy::AskEveryTime);
#endif
    if (clearCache)
        profile.clearHttpCache();
    if (!userAgent.isEmpty())
        profile.setHttpUserAgent(userAgent);
    if (!applicationName.isEmpty())
        profile.setHttpUserAgent(profile.httpUserAgent() + u' ' + applicationName);
}

void QtWebEngineSettings::applyTo(QObject &view) const
{
    const auto set = [](QObject &object, const char *name, const QVariant &value) {
        if (!object.setProperty(name, value))
            throw std::invalid_argument(std::string("the Qt WebEngine view cannot apply its setting ") + name);
    };
    QObject *settings = view.property("settings").value<QObject *>();
    if (!settings)
        throw std::invalid_argument("the Qt WebEngine view has no settings to apply");
    for (const auto &[name, value] : this->view)
        set(*settings, name, value);
    set(view, "backgroundColor", backgroundColor);
}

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
        bool started = false;
    };
    QQuickItem *standIn = makeStandIn(host.item(), settings.backgroundColor);
    const auto pending
        = std::make_shared<Pending>(Pending {host, &host.item(), standIn, std::move(settings), {}, {}, false});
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

namespace {

// The index of `object`'s method called `name` (of `type`, when given), or
// -1: the engine's view names its Feature type differently across versions.
[[maybe_unused]] int methodNamed(
    const QObject &object, QByteArrayView name, std::optional<QMetaMethod::MethodType> type = std::nullopt)
{
    const QMetaObject &meta = *object.metaObject();
    for (int i = meta.methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta.method(i);
        if (method.name() == name && (!type || method.methodType() == *type))
            return i;
    }
    return -1;
}

} // namespace

QtWebEnginePermissionBridge::QtWebEnginePermissionBridge(WebViewHost &host, QObject &view, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_view(view)
    , m_screenShare(new QtWebEngineScreenShare(view, this))
{
#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
    const int request = view.metaObject()->indexOfSignal("permissionRequested(QWebEnginePermission)");
    const int follow = staticMetaObject.indexOfSlot("permissionRequested(QWebEnginePermission)");
#else
    // The signal's Feature argument is an int underneath; Qt WebEngine
    // exports no header that names its type.
    const int request = methodNamed(view, "featurePermissionRequested", QMetaMethod::Signal);
    const int follow = staticMetaObject.indexOfSlot("featurePermissionRequested(QUrl,int)");
#endif
    if (request < 0 || !QMetaObject::connect(&view, request, this, follow))
        throw std::logic_error("the engine's view asks for page permissions in a way Halvorn does not know");
}

QMetaEnum QtWebEnginePermissionBridge::engineKinds([[maybe_unused]] const QObject &view)
{
#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
    return QMetaEnum::fromType<QWebEnginePermission::PermissionType>();
#else
    const QMetaObject &meta = *view.metaObject();
    return meta.enumerator(meta.indexOfEnumerator("Feature"));
#endif
}

std::optional<QList<WebPermissionResource>> QtWebEnginePermissionBridge::resourcesOf(QByteArrayView kind)
{
    using enum WebPermissionResource;
    if (kind == "MediaAudioCapture")
        return QList {MICROPHONE};
    if (kind == "MediaVideoCapture")
        return QList {CAMERA};
    if (kind == "MediaAudioVideoCapture")
        return QList {MICROPHONE, CAMERA};
    if (kind == "Geolocation")
        return QList {GEOLOCATION};
    if (kind == "Notifications")
        return QList {NOTIFICATIONS};
    if (kind == "ClipboardReadWrite")
        return QList {CLIPBOARD_READ};
    if (kind == "LocalFontsAccess")
        return QList {LOCAL_FONTS};
#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER
    // The engine asks this once the user has chosen a source in Halvorn's
    // picker (QtWebEngineScreenShare), with the asking frame's origin; the
    // desktop's sound comes with the screen it is asked with.
    if (kind == "DesktopVideoCapture" || kind == "DesktopAudioVideoCapture")
        return QList {SCREEN_CAPTURE};
#else
    // No picker to ask the user with: refused, without asking.
    if (kind == "DesktopVideoCapture" || kind == "DesktopAudioVideoCapture")
        return QList<WebPermissionResource> {};
#endif
    // The mouse lock has no resource kind, and the engine's catch-all names
    // nothing: refused, without asking.
    if (kind == "MouseLock" || kind == "Unsupported")
        return QList<WebPermissionResource> {};
    return std::nullopt;
}

void QtWebEnginePermissionBridge::decide(
    const QUrl &origin, const QList<WebPermissionResource> &resources, std::function<void(bool)> decide)
{
    if (resources.isEmpty()) {
        // Left without a decision the page would wait forever, and its later
        // requests with it.
        decide(false);
        return;
    }
    // The answer may come after the view and this bridge are gone.
    m_host.requestPagePermission({origin.toString(), resources},
        [self = QPointer(this), resources, decide = std::move(decide)](std::optional<WebPermissionResponse> response) {
            if (!self)
                return;
            // The engine takes one decision for the request: a grant must
            // cover exactly what was asked.
            decide(response && response->action == WebPermissionAction::GRANT && response->resources == resources);
        });
}

#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
void QtWebEnginePermissionBridge::permissionRequested(QWebEnginePermission permission)
{
    const char *kind = engineKinds(m_view).valueToKey(static_cast<int>(permission.permissionType()));
    decide(permission.origin(), resourcesOf(kind ? kind : "").value_or(QList<WebPermissionResource> {}),
        [permission](bool granted) {
            if (granted)
                permission.grant();
            else
                permission.deny();
        });
}
#else
void QtWebEnginePermissionBridge::featurePermissionRequested(const QUrl &securityOrigin, int feature)
{
    const char *kind = engineKinds(m_view).valueToKey(feature);
    decide(securityOrigin, resourcesOf(kind ? kind : "").value_or(QList<WebPermissionResource> {}),
        [view = QPointer(&m_view), securityOrigin, feature](bool granted) {
            if (!view)
                return;
            const QMetaMethod grant = view->metaObject()->method(methodNamed(*view, "grantFeaturePermission"));
            grant.invoke(view, Qt::DirectConnection, Q_ARG(QUrl, securityOrigin),
                QGenericArgument("QQuickWebEngineView::Feature", &feature), Q_ARG(bool, granted));
        });
}
#endif

QtWebEnginePermissionBridge *QtWebEnginePermissionBridge::bridgeForPopup(QObject *popupView) const
{
    if (!popupView)
        throw std::invalid_argument("a popup's bridge needs the popup's view");
    auto *bridge = new QtWebEnginePermissionBridge(m_host, *popupView, popupView);
    bridge->m_forPopup = true;
    return bridge;
}

void QtWebEnginePermissionBridge::fileSystemAccessRequested(QWebEngineFileSystemAccessRequest request)
{
    const QList<WebPermissionResource> resources {WebPermissionResource::FILE_READ_WRITE};
    m_host.requestPagePermission({request.origin().toString(), resources},
        [request, resources](std::optional<WebPermissionResponse> response) mutable {
            if (response && response->action == WebPermissionAction::GRANT && response->resources == resources)
                request.accept();
            else
                request.reject();
        });
}

} // namespace halvorn
