// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QGuiApplication>
#include <QObject>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The window that has the keyboard, the one whose keys act. A window's
// "active" is no answer: on Qt 6.8 (not 6.4) a window is active while a
// popup it opened has the keyboard.
class KeyboardWindow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QWindow *window READ window NOTIFY windowChanged)

public:
    explicit KeyboardWindow(QObject *parent = nullptr)
        : QObject(parent)
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeyboardWindow::windowChanged);
    }

    static QWindow *window() { return QGuiApplication::focusWindow(); }

Q_SIGNALS:
    void windowChanged();
};

} // namespace halvorn
