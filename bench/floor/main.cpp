// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/scenegraph.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtWebEngineQuick>

// startup-floor [--window-first] <url>: one window, one web view, that page;
// with --window-first the window shows a bar before the view is made.
int main(int argc, char *argv[])
{
    const bool windowFirst = argc == 3 && qstrcmp(argv[1], "--window-first") == 0;
    if (argc != (windowFirst ? 3 : 2))
        return 2;
    const QUrl url(QString::fromLocal8Bit(argv[argc - 1]));
    int toolkitArgc = 1;
    QtWebEngineQuick::initialize();
    QGuiApplication application(toolkitArgc, argv);
    halvorn::chooseSceneGraph();
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("url"), url}, {QStringLiteral("windowFirst"), windowFirst}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Floor/Main.qml")));
    return engine.rootObjects().isEmpty() ? 1 : application.exec();
}
