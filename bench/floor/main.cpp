// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/scenegraph.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWebEngineProfile>
#include <QtWebEngineQuick>

namespace {

// The view's profile on disk, made as Halvorn makes its own: when the view
// asks for it, which is when the engine starts.
class Profiles : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QQuickWebEngineProfile *onDisk()
    {
        const QString name = QStringLiteral("Floor");
#if FLOOR_PROFILE_NAMED_AT_CREATION
        auto *profile = new QQuickWebEngineProfile(name, this);
#else
        auto *profile = new QQuickWebEngineProfile(this);
        profile->setOffTheRecord(false);
        profile->setStorageName(name);
#endif
        profile->setHttpCacheType(QQuickWebEngineProfile::DiskHttpCache);
        return profile;
    }
};

} // namespace

// startup-floor [--window-first] [--on-disk] <url>: one window, one web view,
// that page; with --window-first the window shows a bar before the view is
// made, with --on-disk the view keeps its profile on disk, as Halvorn does.
int main(int argc, char *argv[])
{
    bool windowFirst = false;
    bool onDisk = false;
    int at = 1;
    for (; at < argc - 1; ++at) {
        if (qstrcmp(argv[at], "--window-first") == 0)
            windowFirst = true;
        else if (qstrcmp(argv[at], "--on-disk") == 0)
            onDisk = true;
        else
            return 2;
    }
    if (at != argc - 1)
        return 2;
    const QUrl url(QString::fromLocal8Bit(argv[at]));
    int toolkitArgc = 1;
    QtWebEngineQuick::initialize();
    QGuiApplication application(toolkitArgc, argv);
    halvorn::chooseSceneGraph();
    Profiles profiles;
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("url"), url}, {QStringLiteral("windowFirst"), windowFirst},
        {QStringLiteral("profiles"), QVariant::fromValue(onDisk ? &profiles : nullptr)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Floor/Main.qml")));
    return engine.rootObjects().isEmpty() ? 1 : application.exec();
}

#include "main.moc"
