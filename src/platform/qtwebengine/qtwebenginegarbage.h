// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/garbagecollection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWebEngineScript>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvorn {

// The renderer process `pid` as the system sees it now; none where it cannot
// be read (the process is gone, or the system is not Linux or Windows).
std::optional<RendererReading> readRenderer(qint64 pid);

// One view's page collects its garbage when browsing/garbagecollection.h
// says so, on the engines that never collect by themselves
// (qtwebengineversion.h); elsewhere it does nothing. The view runs
// collectScript in `world` when asked.
class QtWebEngineGarbageCollection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The engine's view: its renderProcessPid is read at every check, as
    // the view does not tell when it changes (Qt WebEngine 6.4 never emits
    // renderProcessPidChanged).
    Q_PROPERTY(QObject *view MEMBER m_view)
    Q_PROPERTY(QString collectScript READ collectScript CONSTANT)
    // Halvorn's own world, where the page's scripts cannot see collectScript.
    Q_PROPERTY(int world READ world CONSTANT)

public:
    explicit QtWebEngineGarbageCollection(QObject *parent = nullptr);

    static QString collectScript();
    static int world() { return QWebEngineScript::ApplicationWorld; }

Q_SIGNALS:
    void collectRequested();

private:
    void check();

    QPointer<QObject> m_view;
    CollectionSchedule m_schedule;
    QTimer m_checks;
};

} // namespace halvorn
