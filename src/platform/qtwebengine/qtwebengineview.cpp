// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/qtwebengine/qtwebengineview.h"

#include "browsing/profilefolder.h"
#include "platform/qtwebengine/qtwebenginenotifications.h"

#include <QColor>
#include <QDebug>
#include <QMetaEnum>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWebEngineProfile>

#include <memory>
#include <stdexcept>

namespace halvorn {
namespace {

// Puts a Qt WebEngine Quick view inside a host item and carries settings and permission questions
// between the two. createView turns the host's settings record into QtWebEngineSettings, applies
// it to the profile if it has to make one and to the view, and hands the finished view to the
// host. The profile is shared state: while it lives, later views reuse it as it was first set up.
// The permission bridge asks the host about a request and returns the answer as a signal for
// features, or on the request object itself for file access.
const char *const viewComponentUrl = "qrc:/qt/qml/Halvorn/platform/qtwebengine/QtWebEngineView.qml";

[[noreturn]] void unsupported(const QString &key, const QVariant &value)
{
    throw std::invalid_argument(
        QStringLiteral("the Qt WebEngine view does not support %1 = %2").arg(key, value.toString()).toStdString());
}

} // namespace

// Walks the record once and either refuses an entry, keeps it in a member, or queues it as a
// property for the view's settings. A setting this view lacks is refused only when it is switched
// on, so a record may list it with its harmless value. A key without a branch throws, so a new
// setting needs one here first.
QtWebEngineSettings QtWebEngineSettings::fromRecord(const SettingsRecord &record)
{
    QtWebEngineSettings engine;
    // Both start as true, so a record that names neither bar shows them. Horizontal false alone
    // gives true && false and hides both.
    bool verticalScrollBar = true, horizontalScrollBar = true;
    for (const auto &entry : record) {
        const QString &key = entry.first;
        const QVariant &value = entry.second;
        if (key == u"useShouldOverrideUrlLoading" || key == u"useOnLoadResource" || key == u"useOnDownloadStart"
            || key == u"useShouldInterceptAjaxRequest" || key == u"useShouldInterceptFetchRequest"
            || key == u"disableVerticalScroll" || key == u"disableHorizontalScroll" || key == u"disableContextMenu") {
            // Event hooks and switches this view has no machinery for.
            if (value.toBool())
                unsupported(key, value);
        } else if (key == u"supportZoom") {
            // The other way round from the switches above: zoom cannot be turned off here, so
            // false is what gets refused.
            if (!value.toBool())
                unsupported(key, value);
        } else if (key == u"resourceCustomSchemes" || key == u"contentBlockers") {
            if (!value.toStringList().isEmpty())
                unsupported(key, value);
        } else if (key == u"preferredContentMode") {
            if (value.toInt() != 0)
                unsupported(key, value);
        } else if (key == u"clearCache") {
            engine.clearCache = value.toBool();
        } else if (key == u"userAgent") {
            engine.userAgent = value.toString();
        } else if (key == u"applicationNameForUserAgent") {
            engine.applicationName = value.toString();
        } else if (key == u"javaScriptEnabled") {
            // The name on the right must match the engine's QML property letter for letter
            // (javascript, not javaScript), because applyTo sets it by name.
            engine.view.append({"javascriptEnabled", value.toBool()});
        } else if (key == u"javaScriptCanOpenWindowsAutomatically") {
            engine.view.append({"javascriptCanOpenWindows", value.toBool()});
        } else if (key == u"mediaPlaybackRequiresUserGesture") {
            engine.view.append({"playbackRequiresUserGesture", value.toBool()});
        } else if (key == u"verticalScrollBarEnabled") {
            verticalScrollBar = value.toBool();
        } else if (key == u"horizontalScrollBarEnabled") {
            horizontalScrollBar = value.toBool();
        } else if (key == u"incognito") {
            engine.incognito = value.toBool();
        } else if (key == u"cacheEnabled") {
            engine.cacheEnabled = value.toBool();
        } else if (key == u"transparentBackground") {
            engine.backgroundColor = value.toBool() ? QColor(Qt::transparent) : QColor(Qt::white);
        } else if (key == u"allowFileAccessFromFileURLs") {
            engine.view.append({"localContentCanAccessFileUrls", value.toBool()});
        } else if (key == u"allowUniversalAccessFromFileURLs") {
            engine.view.append({"localContentCanAccessRemoteUrls", value.toBool()});
        } else {
            throw std::invalid_argument("unknown web view setting " + key.toStdString());
        }
    }
    // Qt has one switch for both scroll bars.
    engine.view.append({"showScrollBars", verticalScrollBar && horizontalScrollBar});
    return engine;
}

void QtWebEngineSettings::applyTo(QQuickWebEngineProfile &profile) const
{
    // Not incognito with the cache on: a named profile on disk, so that the
    // engine keeps the service's cookies and cache between runs.
    profile.setOffTheRecord(incognito);
    if (!incognito)
        profile.setStorageName(QStringLiteral("Halvorn"));
    // Incognito with the cache on still caches, but in memory; with the cache off, incognito makes
    // no difference here.
    profile.setHttpCacheType(!cacheEnabled ? QQuickWebEngineProfile::NoCache
            : incognito                    ? QQuickWebEngineProfile::MemoryHttpCache
                                           : QQuickWebEngineProfile::DiskHttpCache);
    // Happens once per profile: createView does not come through here for a view that reuses one.
    if (clearCache)
        profile.clearHttpCache();
    if (!userAgent.isEmpty())
        profile.setHttpUserAgent(userAgent);
    // Has to follow the user agent above, because it reads back the one in force and appends to
    // it: agent "A" and name "B" give "A B", and without an agent of our own the name follows the
    // engine's default.
    if (!applicationName.isEmpty())
        profile.setHttpUserAgent(profile.httpUserAgent() + u' ' + applicationName);
}

void QtWebEngineSettings::applyTo(QObject &view) const
{
    // For a name the object does not declare, setProperty adds a dynamic property without effect
    // and returns false, so the result is checked to catch a misspelt name as well as a value that
    // does not convert.
    const auto set = [](QObject &object, const char *name, const QVariant &value) {
        if (!object.setProperty(name, value))
            throw std::invalid_argument(std::string("the Qt WebEngine view cannot apply its setting ") + name);
    };
    QObject *settings = view.property("settings").value<QObject *>();
    if (!settings)
        throw std::invalid_argument("the Qt WebEngine view has no settings to apply");
    // The parameter `view` hides the member list of the same name, hence `this->`.
    for (const auto &[name, value] : this->view)
        set(*settings, name, value);
    set(view, "backgroundColor", backgroundColor);
}

namespace {

// Looks the number up by name at run time, so none of the engine's enum values is written here. A
// missing enum fails like a missing key: its index is -1, the QMetaEnum is invalid and keyToValue
// sets ok to false.
int featureValue(const QObject &view, const char *key)
{
    const QMetaObject *meta = view.metaObject();
    const QMetaEnum features = meta->enumerator(meta->indexOfEnumerator("Feature"));
    bool ok = false;
    const int value = features.keyToValue(key, &ok);
    if (!ok)
        throw std::logic_error(std::string("the engine's view has no feature ") + key);
    return value;
}

} // namespace

// Refuses bad settings first, then builds under unique_ptrs, and gives ownership away only once
// the view is configured. m_profile is not set before that point, so if the first view fails, the
// next call makes a fresh profile.
void QtWebEngineWebView::createView(WebViewHost &host)
{
    QQuickItem &item = host.item();
    QQmlEngine *engine = qmlEngine(&item);
    if (!engine)
        throw std::logic_error("the web view must be created by a QML engine");
    // Settings this view cannot honour are refused before anything is made.
    const QtWebEngineSettings settings = QtWebEngineSettings::fromRecord(host.creation().settings.toRecord());

    // Until the view is whole, everything made here is freed if a step throws.
    std::unique_ptr<QQuickWebEngineProfile> newProfile;
    // The QPointer turns null when the QML engine that owns the profile is destroyed; the next
    // view then makes a new one.
    if (!m_profile) {
        newProfile = std::make_unique<QQuickWebEngineProfile>();
        settings.applyTo(*newProfile);
        // A profile that cannot be saved would lose every sign-in unseen: the
        // page still shows, off the record, and the user is told.
        if (!newProfile->isOffTheRecord()) {
            // The path depends on the storage name, so it can be checked only after applyTo has
            // set it.
            if (const std::optional<QString> problem = profileFolderProblem(newProfile->persistentStoragePath())) {
                qWarning().noquote() << QStringLiteral(
                    "Halvorn cannot keep its profile in %1 (%2): sign-ins will not be kept.")
                                            .arg(newProfile->persistentStoragePath(), *problem);
                newProfile->setOffTheRecord(true);
                m_profileKept = false;
            }
        }
    }
    QQuickWebEngineProfile *profile = m_profile ? m_profile.get() : newProfile.get();
    QQmlComponent component(engine, QUrl(QString::fromLatin1(viewComponentUrl)));
    // beginCreate stops before the component is complete, which leaves room to build the bridge
    // from the object and to set its properties.
    std::unique_ptr<QObject> object(component.beginCreate(qmlContext(&item)));
    if (!object)
        throw std::runtime_error("cannot create the Qt WebEngine view: " + component.errorString().toStdString());
    // Declared after the object, so that if a later step throws the bridge is destroyed before the
    // view.
    auto bridge = std::make_unique<QtWebEnginePermissionBridge>(host, *object);
    // Has to come before completeCreate, so that the component completes with its bridge and
    // profile already in place.
    component.setInitialProperties(object.get(),
        {{QStringLiteral("bridge"), QVariant::fromValue(bridge.get())},
            {QStringLiteral("profile"), QVariant::fromValue(profile)}, {QStringLiteral("profileKept"), m_profileKept}});
    component.completeCreate();
    auto *view = qobject_cast<QQuickItem *>(object.get());
    if (!view)
        throw std::logic_error("the Qt WebEngine view is not an item");
    settings.applyTo(*view);

    // The profile belongs to the QML engine that every window shares, which
    // outlives every view: any window may close first.
    if (newProfile) {
        m_profile = newProfile.release();
        m_profile->setParent(engine);
        // Made along with the profile, so there is one for each profile and not one for each view.
        new QtWebEngineNotifications(*m_profile, m_profile);
    }
    bridge.release()->setParent(&item);
    object.release()->setParent(&item);
    // setParent above settles only who frees the view; without a visual parent it would not be
    // drawn.
    view->setParentItem(&item);
    // Set last, so that the first page loads with the settings, the bridge and the parent in
    // place.
    view->setProperty("url", host.creation().startRequest.url);
    host.attachView(view, view);
}

// Looks up all five numbers at once, so a view that lacks one of them throws while createView can
// still undo everything. The host is held by reference and must outlive the use of the bridge.
QtWebEnginePermissionBridge::QtWebEnginePermissionBridge(WebViewHost &host, const QObject &view, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_audio(featureValue(view, "MediaAudioCapture"))
    , m_video(featureValue(view, "MediaVideoCapture"))
    , m_audioVideo(featureValue(view, "MediaAudioVideoCapture"))
    , m_geolocation(featureValue(view, "Geolocation"))
    , m_notifications(featureValue(view, "Notifications"))
{ }

QtWebEnginePermissionBridge::QtWebEnginePermissionBridge(const QtWebEnginePermissionBridge &other, QObject *parent)
    : QObject(parent)
    , m_host(other.m_host)
    , m_audio(other.m_audio)
    , m_video(other.m_video)
    , m_audioVideo(other.m_audioVideo)
    , m_geolocation(other.m_geolocation)
    , m_notifications(other.m_notifications)
{ }

// The owner matters: a parentless object returned from an invokable method belongs to the QML
// engine, which could collect it while the popup still needs it.
QtWebEnginePermissionBridge *QtWebEnginePermissionBridge::bridgeForPopup(QObject *owner) const
{
    return new QtWebEnginePermissionBridge(*this, owner);
}

// The order within a list counts, because a grant is compared with it element by element: an
// answer to {MICROPHONE, CAMERA} must keep that order.
QList<WebPermissionResource> QtWebEnginePermissionBridge::resourcesOf(int feature) const
{
    using enum WebPermissionResource;
    if (feature == m_audio)
        return {MICROPHONE};
    if (feature == m_video)
        return {CAMERA};
    if (feature == m_audioVideo)
        return {MICROPHONE, CAMERA};
    if (feature == m_geolocation)
        return {GEOLOCATION};
    if (feature == m_notifications)
        return {NOTIFICATIONS};
    return {};
}

void QtWebEnginePermissionBridge::featurePermissionRequested(const QUrl &securityOrigin, int feature)
{
    const QList<WebPermissionResource> resources = resourcesOf(feature);
    if (resources.isEmpty()) {
        // Screen and window capture have no resource kind. Left without a
        // decision the page would wait forever and its later media requests
        // with it, so they are refused here.
        Q_EMIT featurePermissionDecided(securityOrigin, feature, false);
        return;
    }
    // The answer may come after the view and this bridge are gone.
    m_host.requestPagePermission({securityOrigin.toString(), resources},
        [self = QPointer(this), securityOrigin, feature, resources](std::optional<WebPermissionResponse> response) {
            if (!self)
                return;
            // The engine takes one decision for the feature: a grant must
            // cover exactly what was asked.
            const bool granted
                = response && response->action == WebPermissionAction::GRANT && response->resources == resources;
            // No answer, a denial and a partial grant all end as false: if {MICROPHONE, CAMERA}
            // was asked and only {MICROPHONE} granted, both are refused.
            Q_EMIT self->featurePermissionDecided(securityOrigin, feature, granted);
        });
}

// The lambda keeps its own copy of the request and decides on it directly, so unlike the feature
// path it needs neither the signal nor a living bridge.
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
