// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "screen/webviewplatform.h"

#include <QQuickItem>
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

public:
    explicit EmbeddedWebView(QQuickItem *parent = nullptr);

    const WebViewCreation &creation() const override { return m_creation; }
    void setCreation(const WebViewCreation &creation);
    QQuickItem *view() const { return m_view; }
    bool fullScreen() const { return m_fullScreen; }

Q_SIGNALS:
    void viewChanged();
    void fullScreenChanged();

protected:
    void componentComplete() override;

private:
    QQuickItem &item() override { return *this; }
    void attachView(QQuickItem *view, QObject *controller) override;
    void requestPagePermission(WebPermissionRequest request, PagePermissionAnswer answer) override;
    void setFullScreen(bool fullScreen) override;

    WebViewCreation m_creation;
    QQuickItem *m_view = nullptr;
    QObject *m_controller = nullptr;
    bool m_fullScreen = false;
};

} // namespace halvorn
