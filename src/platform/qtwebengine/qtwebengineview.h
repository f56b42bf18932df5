#pragma once

#include "screen/embeddedwebview.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QWebEngineFileSystemAccessRequest>

namespace halvorn {

// The web view on Qt WebEngine Quick.
class QtWebEngineWebView : public EmbeddedWebViewPlatform
{
public:
    void createView(EmbeddedWebView &host) override;
};

// Turns the engine's permission requests into WebPermissionRequests and the
// answers back into the engine's decisions. Every request gets a decision:
// one that the engine would otherwise hold open forever blocks later ones.
class QtWebEnginePermissionBridge : public QObject
{
    Q_OBJECT

public:
    // `view` is the engine's view, for the numbers of its Feature enum.
    QtWebEnginePermissionBridge(EmbeddedWebView &host, const QObject &view);

    Q_INVOKABLE void featurePermissionRequested(const QUrl &securityOrigin, int feature);
    Q_INVOKABLE void fileSystemAccessRequested(QWebEngineFileSystemAccessRequest request);

Q_SIGNALS:
    void featurePermissionDecided(const QUrl &securityOrigin, int feature, bool granted);

private:
    QList<WebPermissionResource> resourcesOf(int feature) const;

    EmbeddedWebView &m_host;
    int m_audio, m_video, m_audioVideo, m_geolocation, m_notifications;
};

// The files that a page's file dialog offers, as name filters for Qt Quick's
// file dialog. Pages accept file name extensions (".txt") and MIME types,
// whole ("text/plain") or by kind ("image/*").
class QtWebEnginePageFileTypes : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A filter for the accepted files, then one for all files; none when
    // nothing accepted has a file name pattern.
    Q_INVOKABLE QStringList nameFilters(const QStringList &acceptedTypes) const;
};

} // namespace halvorn
