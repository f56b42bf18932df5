// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtWebEngineQuick>

// permission-latency-reference <start page url>
int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const QUrl url(QString::fromLocal8Bit(argv[1]));
    // Qt is told of one argument, the program name, so it does not parse the page address as an
    // option. QGuiApplication keeps a reference to this count, which must outlive it.
    int toolkitArgc = 1;
    // This has to come before the application object is constructed.
    QtWebEngineQuick::initialize();
    QGuiApplication application(toolkitArgc, argv);
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("startUrl"), url}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Reference/Main.qml")));
    return engine.rootObjects().isEmpty() ? 1 : application.exec();
}
