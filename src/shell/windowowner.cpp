// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/windowowner.h"

#include "base/windowactivation.h"
#include "browsing/newwindowplace.h"
#include "screen/embeddedwebview.h"
#include "shell/singleinstance.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace halvorn {

WindowOwner::WindowOwner()
    : m_engine(std::make_unique<QQmlEngine>())
{
    // Read while the main thread chooses the scene graph, which can take
    // tens of milliseconds; the main window then only makes its items.
    HostWindow::findModules(*m_engine);
    m_mainQmlAhead = std::make_unique<QQmlComponent>(m_engine.get(), myAppUrl(), QQmlComponent::Asynchronous);
}

WindowOwner::~WindowOwner()
{
    // The views go before the engine, which holds the profile they use.
    m_closed.clear();
    m_windows.clear();
    m_mainQmlAhead.reset();
    m_engine.reset();
}

HostWindow &WindowOwner::openMainWindow()
{
    return adopt(std::make_unique<HostWindow>(m_engine.get()));
}

QList<QWindow *> WindowOwner::openWindows() const
{
    QList<QWindow *> open;
    for (const auto &window : m_windows)
        open.append(window.get());
    return open;
}

HostWindow &WindowOwner::adopt(std::unique_ptr<HostWindow> window)
{
    HostWindow *adopted = window.get();
    connect(adopted, &HostWindow::closed, this, [this, adopted] { retire(adopted); });
    // The signal also comes when a window loses activity, which must not change the order.
    connect(adopted, &QWindow::activeChanged, this, [this, adopted] {
        if (adopted->isActive())
            activated(adopted);
    });
    // A new window is the one the user is about to see.
    m_windows.insert(m_windows.begin(), std::move(window));
    return *adopted;
}

void WindowOwner::activated(HostWindow *window)
{
    const auto found
        = std::find_if(m_windows.begin(), m_windows.end(), [window](const auto &open) { return open.get() == window; });
    // Moves one window forward and keeps the order of the rest: with A, B, C open, activating C
    // gives C, A, B.
    if (found != m_windows.end())
        std::rotate(m_windows.begin(), found, found + 1);
}

void WindowOwner::retire(HostWindow *window)
{
    const auto found
        = std::find_if(m_windows.begin(), m_windows.end(), [window](const auto &open) { return open.get() == window; });
    if (found == m_windows.end())
        return;
    window->hide();
    m_closed.push_back(std::move(*found));
    m_windows.erase(found);
    // Not while the window is still handling its own close event.
    QTimer::singleShot(0, this, [this] {
        m_closed.clear();
        if (m_windows.empty())
            Q_EMIT lastWindowClosed();
    });
}

void WindowOwner::closeAll()
{
    while (!m_windows.empty())
        retire(m_windows.front().get());
}

void WindowOwner::raiseLatest(const QString &activationToken)
{
    if (!m_windows.empty())
        bringToFront(*m_windows.front(), activationToken);
}

QQuickItem *WindowOwner::openScreenWindow()
{
    HostWindow &window = adopt(std::make_unique<HostWindow>(m_engine.get()));
    window.setSource(myAppUrl());
    window.show();
    QQuickItem *root = window.rootObject();
    // If the QML failed to load there is no root; the caller then gets null although the window
    // has been adopted.
    auto *webView = root ? root->findChild<EmbeddedWebView *>(QStringLiteral("webView")) : nullptr;
    return webView ? webView->view() : nullptr;
}

QObject *WindowOwner::openPopupWindow(const QUrl &content, const QVariantMap &properties, QSize size, QWindow *opener)
{
    HostWindow &window = adopt(std::make_unique<HostWindow>(m_engine.get()));
    if (size.isValid())
        window.resize(size);
    // A popup belongs to its opener, as a browser's does: a tiling desktop
    // floats it at the size its page asked for rather than giving it half
    // the screen, and where a window may say where it goes (X11, Windows)
    // it goes over its opener.
    window.setTransientParent(opener);
    if (opener && opener->screen())
        window.setPosition(
            popupPosition(opener->frameGeometry(), window.size(), opener->screen()->availableGeometry()));
    window.setInitialProperties(properties);
    window.setSource(content);
    window.show();
    return window.rootObject();
}

void raiseOnActivation(SingleInstance &instance, WindowOwner &owner)
{
    QObject::connect(&instance, &SingleInstance::activationRequested, &owner, &WindowOwner::raiseLatest);
}

} // namespace halvorn
