// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QQuickView>

class QCloseEvent;
class QQmlEngine;

namespace halvorn {

// A Halvorn window, with Halvorn's icon. `engine` is shared by every window
// (one is made for the window when none is given).
class HostWindow : public QQuickView
{
    Q_OBJECT

public:
    explicit HostWindow(QQmlEngine *engine = nullptr);

    // Lets `engine` find Halvorn's QML modules, which are built in.
    static void findModules(QQmlEngine &engine);

Q_SIGNALS:
    // The window was closed and agreed to it (its page's leave prompt, if
    // any, said so).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace halvorn
