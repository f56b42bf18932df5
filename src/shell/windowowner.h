// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "screen/windowopener.h"
#include "shell/startup.h"

#include <QObject>

#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;

namespace halvorn {

// Makes, keeps and closes every Halvorn window: the main window, the windows
// that pages open on the start page's origin, and their popups. All share one
// QML engine, and with it the web engine's profile. The windows close one by
// one as the user closes them (each page may keep its window with its leave
// prompt); when the last one has closed, lastWindowClosed() follows.
class WindowOwner : public QObject, public WindowOpener
{
    Q_OBJECT

public:
    // Makes the QML engine, no window yet, and starts reading the main
    // window's QML on the engine's own thread.
    WindowOwner();
    ~WindowOwner() override;

    QQmlEngine &engine() const { return *m_engine; }
    // Makes the first window, which MyApp is launched into. Only after the
    // scene graph is chosen: the first window fixes it.
    HostWindow &openMainWindow();

    // Closes every window at once, without asking their pages: a stop
    // signal does not wait for a leave prompt.
    void closeAll();
    // Brings the most recently active window to the front, with the
    // desktop's `activationToken` where it asks for one.
    void raiseLatest(const QString &activationToken = {});

    QQuickItem *openScreenWindow() override;
    QObject *openPopupWindow(const QUrl &content, const QVariantMap &properties, QSize size, QWindow *opener) override;
    QList<QWindow *> openWindows() const override;

Q_SIGNALS:
    void lastWindowClosed();

private:
    HostWindow &adopt(std::unique_ptr<HostWindow> window);
    void retire(HostWindow *window);
    void activated(HostWindow *window);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_mainQmlAhead; // the main window's QML, read ahead
    std::vector<std::unique_ptr<HostWindow>> m_windows; // the most recently active first
    std::vector<std::unique_ptr<HostWindow>> m_closed; // deleted on the next turn of the event loop
};

// Brings the most recently active of `owner`'s windows to the front whenever
// `instance` is asked to.
class SingleInstance;
void raiseOnActivation(SingleInstance &instance, WindowOwner &owner);

} // namespace halvorn
