// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginesettings.h"

#include "engine/qtwebengine/qtwebengineversion.h"

#include <QObject>
#include <QStringList>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace halvorn {
namespace {

// Refuses `settings` unless its `member` is `honoured`: the one value this
// view has machinery for.
template<typename Value>
void requireHonoured(const WebViewSettings &settings, Value WebViewSettings::*member, const Value &honoured)
{
    if (settings.*member == honoured)
        return;
    // The text is needed only for the message. A list is joined by hand because QVariant turns a
    // string list into a string only when it holds exactly one item; a longer one would be shown
    // as nothing.
    QString value;
    if constexpr (std::is_same_v<Value, QStringList>)
        value = (settings.*member).join(u", ");
    else
        value = QVariant::fromValue(settings.*member).toString();
    // Both places are filled by one arg call, so a percent sign and digit inside a setting's value
    // are not taken for another place to fill.
    throw std::invalid_argument(QStringLiteral("the Qt WebEngine view does not support %1 = %2")
                                    .arg(WebViewSettings::keyOf(member), value)
                                    .toStdString());
}

} // namespace

// All checks run before the first field is filled, and the first setting that fails one ends the
// call with its exception, so a caller gets a whole result or none.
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
    // The other way round from the switches above: a record that turns zoom off is the one
    // refused.
    requireHonoured(settings, &WebViewSettings::supportZoom, true);
    requireHonoured(settings, &WebViewSettings::resourceCustomSchemes, QStringList());
    requireHonoured(settings, &WebViewSettings::contentBlockers, QStringList());
    requireHonoured(settings, &WebViewSettings::preferredContentMode, 0);

    QtWebEngineSettings engine;
    // Keys are property names of the view's settings object, set by name in applyTo(QObject &).
    // The list keeps bare pointers, which stay valid because each key is a string literal. With
    // one scroll bar on and the other off, showScrollBars is false and both are hidden.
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

// Storage is settled before applyTo runs, because applyTo picks the cache type by asking the
// profile whether it is off the record.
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
    // A disabled cache wins over the storage kind. With cacheEnabled true, an incognito profile
    // gets the memory cache and a named one the disk cache.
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
    // An empty string leaves the engine's own user agent in place.
    if (!userAgent.isEmpty())
        profile.setHttpUserAgent(userAgent);
    // Comes after the override, since it extends whatever agent the profile now has: "A" with
    // application name "B" gives "A B". With no override, applying twice to one profile would add
    // the name twice; makeProfile applies once to each profile it makes.
    if (!applicationName.isEmpty())
        profile.setHttpUserAgent(profile.httpUserAgent() + u' ' + applicationName);
}

// Properties are set one by one, so a throw leaves the earlier ones applied.
void QtWebEngineSettings::applyTo(QObject &view) const
{
    // setProperty returns false for a name the object does not declare, as well as for a value it
    // cannot convert, so a property missing from this engine is reported too.
    const auto set = [](QObject &object, const char *name, const QVariant &value) {
        if (!object.setProperty(name, value))
            throw std::invalid_argument(std::string("the Qt WebEngine view cannot apply its setting ") + name);
    };
    QObject *settings = view.property("settings").value<QObject *>();
    if (!settings)
        throw std::invalid_argument("the Qt WebEngine view has no settings to apply");
    // The parameter hides the member of the same name, hence this->view for the list.
    for (const auto &[name, value] : this->view)
        set(*settings, name, value);
    set(view, "backgroundColor", backgroundColor);
}

} // namespace halvorn
