// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/hostwindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QQmlEngine>

namespace halvorn {

HostWindow::HostWindow(QQmlEngine *engine)
    : QQuickView(engine, nullptr)
{
    setTitle(QStringLiteral("Halvorn"));
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/halvorn/icons/halvorn-%1.png").arg(size), QSize(size, size));
    }
    setIcon(icon);
    setResizeMode(QQuickView::SizeRootObjectToView);
    resize(1024, 768);
    findModules(*this->engine());
}

void HostWindow::findModules(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    // The base emits closing(), in which the page's close guard answers.
    QQuickView::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

} // namespace halvorn
