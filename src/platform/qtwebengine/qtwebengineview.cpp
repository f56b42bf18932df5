#include "platform/qtwebengine/qtwebengineview.h"

#include <QColor>
#include <QMetaEnum>
#include <QMimeDatabase>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>

#include <stdexcept>

namespace halvorn {
namespace {

const char *const viewComponentUrl = "qrc:/qt/qml/Halvorn/platform/qtwebengine/QtWebEngineView.qml";

[[noreturn]] void unsupported(const QString &key, const QVariant &value)
{
    throw std::invalid_argument(QStringLiteral("the Qt WebEngine view does not support %1 = %2")
                                    .arg(key, value.toString())
                                    .toStdString());
}

// Carries out the settings record on the engine. Qt's own defaults differ
// from Halvorn's in places (scripts may open windows, local pages may read
// files, the QML profile is off the record), so every entry is applied, not
// only the ones that differ from Qt. Values that would need machinery this
// view does not have (event hooks, custom schemes, content blockers) are
// refused rather than silently ignored.
void applySettings(const SettingsRecord &record, QObject &view, QQuickWebEngineProfile &profile)
{
    QObject *settings = view.property("settings").value<QObject *>();
    bool incognito = false, cacheEnabled = true, clearCache = false;
    bool verticalScrollBar = true, horizontalScrollBar = true;
    QString userAgent, applicationName;

    for (const auto &[key, value] : record) {
        const auto requireFalse = [&] {
            if (value.toBool())
                unsupported(key, value);
        };
        const auto requireTrue = [&] {
            if (!value.toBool())
                unsupported(key, value);
        };
        if (key == u"useShouldOverrideUrlLoading" || key == u"useOnLoadResource" || key == u"useOnDownloadStart"
            || key == u"useShouldInterceptAjaxRequest" || key == u"useShouldInterceptFetchRequest"
            || key == u"disableVerticalScroll" || key == u"disableHorizontalScroll"
            || key == u"disableContextMenu") {
            requireFalse();
        } else if (key == u"supportZoom") {
            requireTrue();
        } else if (key == u"resourceCustomSchemes" || key == u"contentBlockers") {
            if (!value.toStringList().isEmpty())
                unsupported(key, value);
        } else if (key == u"preferredContentMode") {
            if (value.toInt() != 0)
                unsupported(key, value);
        } else if (key == u"clearCache") {
            clearCache = value.toBool();
        } else if (key == u"userAgent") {
            userAgent = value.toString();
        } else if (key == u"applicationNameForUserAgent") {
            applicationName = value.toString();
        } else if (key == u"javaScriptEnabled") {
            settings->setProperty("javascriptEnabled", value.toBool());
        } else if (key == u"javaScriptCanOpenWindowsAutomatically") {
            settings->setProperty("javascriptCanOpenWindows", value.toBool());
        } else if (key == u"mediaPlaybackRequiresUserGesture") {
            settings->setProperty("playbackRequiresUserGesture", value.toBool());
        } else if (key == u"verticalScrollBarEnabled") {
            verticalScrollBar = value.toBool();
        } else if (key == u"horizontalScrollBarEnabled") {
            horizontalScrollBar = value.toBool();
        } else if (key == u"incognito") {
            incognito = value.toBool();
        } else if (key == u"cacheEnabled") {
            cacheEnabled = value.toBool();
        } else if (key == u"transparentBackground") {
            view.setProperty("backgroundColor", value.toBool() ? QColor(Qt::transparent) : QColor(Qt::white));
        } else if (key == u"allowFileAccessFromFileURLs") {
            settings->setProperty("localContentCanAccessFileUrls", value.toBool());
        } else if (key == u"allowUniversalAccessFromFileURLs") {
            settings->setProperty("localContentCanAccessRemoteUrls", value.toBool());
        } else {
            throw std::invalid_argument("unknown web view setting " + key.toStdString());
        }
    }

    // Qt has one switch for both scroll bars.
    settings->setProperty("showScrollBars", verticalScrollBar && horizontalScrollBar);

    // Not incognito with the cache on: a named profile on disk, so that the
    // engine keeps the service's cookies and cache between runs.
    profile.setOffTheRecord(incognito);
    if (!incognito)
        profile.setStorageName(QStringLiteral("Halvorn"));
    profile.setHttpCacheType(!cacheEnabled ? QQuickWebEngineProfile::NoCache
                             : incognito   ? QQuickWebEngineProfile::MemoryHttpCache
                                           : QQuickWebEngineProfile::DiskHttpCache);
    if (clearCache)
        profile.clearHttpCache();
    if (!userAgent.isEmpty())
        profile.setHttpUserAgent(userAgent);
    if (!applicationName.isEmpty())
        profile.setHttpUserAgent(profile.httpUserAgent() + u' ' + applicationName);
}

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

void QtWebEngineWebView::createView(EmbeddedWebView &host)
{
    QQmlEngine *engine = qmlEngine(&host);
    if (!engine)
        throw std::logic_error("the web view must be created by a QML engine");
    QQmlComponent component(engine, QUrl(QString::fromLatin1(viewComponentUrl)));
    auto *profile = new QQuickWebEngineProfile(&host);
    QObject *object = component.beginCreate(qmlContext(&host));
    if (!object)
        throw std::runtime_error("cannot create the Qt WebEngine view: " + component.errorString().toStdString());
    auto *bridge = new QtWebEnginePermissionBridge(host, *object);
    auto *fileTypes = new QtWebEnginePageFileTypes(&host);
    component.setInitialProperties(object, {{QStringLiteral("bridge"), QVariant::fromValue<QObject *>(bridge)},
                                            {QStringLiteral("fileTypes"), QVariant::fromValue<QObject *>(fileTypes)},
                                            {QStringLiteral("profile"), QVariant::fromValue(profile)}});
    applySettings(host.creation().settings.toRecord(), *object, *profile);
    auto *view = qobject_cast<QQuickItem *>(object);
    view->setParentItem(&host);
    view->setParent(&host);
    component.completeCreate();
    view->setProperty("url", host.creation().startRequest.url);
    host.attachView(view, view);
}

QtWebEnginePermissionBridge::QtWebEnginePermissionBridge(EmbeddedWebView &host, const QObject &view)
    : QObject(&host)
    , m_host(host)
    , m_audio(featureValue(view, "MediaAudioCapture"))
    , m_video(featureValue(view, "MediaVideoCapture"))
    , m_audioVideo(featureValue(view, "MediaAudioVideoCapture"))
    , m_geolocation(featureValue(view, "Geolocation"))
    , m_notifications(featureValue(view, "Notifications"))
{
}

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
    m_host.requestPagePermission(
        {securityOrigin.toString(), resources},
        [this, securityOrigin, feature, resources](std::optional<WebPermissionResponse> response) {
            // The engine takes one decision for the feature: a grant must
            // cover exactly what was asked.
            const bool granted = response && response->action == WebPermissionAction::GRANT
                && response->resources == resources;
            Q_EMIT featurePermissionDecided(securityOrigin, feature, granted);
        });
}

void QtWebEnginePermissionBridge::fileSystemAccessRequested(QWebEngineFileSystemAccessRequest request)
{
    const QList<WebPermissionResource> resources{WebPermissionResource::FILE_READ_WRITE};
    m_host.requestPagePermission({request.origin().toString(), resources},
                                 [request, resources](std::optional<WebPermissionResponse> response) mutable {
                                     if (response && response->action == WebPermissionAction::GRANT
                                         && response->resources == resources)
                                         request.accept();
                                     else
                                         request.reject();
                                 });
}

QStringList QtWebEnginePageFileTypes::nameFilters(const QStringList &acceptedTypes) const
{
    const QMimeDatabase mimeTypes;
    QStringList patterns;
    for (const QString &type : acceptedTypes) {
        if (type.startsWith(u'.')) {
            patterns.append(u'*' + type);
        } else if (type.endsWith(u"/*")) {
            const QStringView kind = QStringView(type).chopped(1); // "image/"
            for (const QMimeType &mimeType : mimeTypes.allMimeTypes())
                if (mimeType.name().startsWith(kind))
                    patterns.append(mimeType.globPatterns());
        } else {
            patterns.append(mimeTypes.mimeTypeForName(type).globPatterns());
        }
    }
    patterns.removeDuplicates();
    if (patterns.isEmpty())
        return {};
    return {QStringLiteral("Accepted files (%1)").arg(patterns.join(u' ')), QStringLiteral("All files (*)")};
}

} // namespace halvorn
