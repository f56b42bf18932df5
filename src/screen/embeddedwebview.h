// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "screen/webviewplatform.h"

#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The web view as the screen sees it. It creates the engine's view once, when
// its first description is complete; later descriptions (a rebuild of the
// screen) neither recreate nor reconfigure it.
class EmbeddedWebView : public QQuickItem, private WebViewHost
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvorn::WebViewCreation creation READ creation WRITE setCreation)
    Q_PROPERTY(QQuickItem *view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY pageUrlChanged)

public:
    explicit EmbeddedWebView(QQuickItem *parent = nullptr);

    const WebViewCreation &creation() const override { return m_creation; }
    void setCreation(const WebViewCreation &creation);
    QQuickItem *view() const { return m_view; }
    bool fullScreen() const { return m_fullScreen; }
    QUrl pageUrl() const { return m_pageUrl; }

    // Loads `url` in the view, once it exists.
    Q_INVOKABLE void load(const QUrl &url);

Q_SIGNALS:
    void viewChanged();
    void fullScreenChanged();
    void pageUrlChanged();

protected:
    void componentComplete() override;

private:
    QQuickItem &item() override { return *this; }
    void attachView(QQuickItem *view, QObject *controller) override;
    void setFullScreen(bool fullScreen) override;
    void setPageUrl(const QUrl &url) override;

    WebViewCreation m_creation;
    QQuickItem *m_view = nullptr;
    bool m_fullScreen = false;
    QUrl m_pageUrl;
};

} // namespace halvorn
