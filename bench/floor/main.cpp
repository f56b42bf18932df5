// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/scenegraph.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtWebEngineQuick>

// startup-floor <url>: one window, one web view, that page.
int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const QUrl url(QString::fromLocal8Bit(argv[1]));
    int toolkitArgc = 1;
    QtWebEngineQuick::initialize();
    QGuiApplication application(toolkitArgc, argv);
    halvorn::chooseSceneGraph();
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("url"), url}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Floor/Main.qml")));
    return engine.rootObjects().isEmpty() ? 1 : application.exec();
}
