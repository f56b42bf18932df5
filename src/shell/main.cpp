// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/logging.h"
#include "shell/scenegraph.h"
#if defined(Q_OS_UNIX)
#include "shell/signals.h"
#endif
#include "shell/singleinstance.h"
#include "shell/startup.h"
#include "shell/windowowner.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <vector>
#ifdef Q_OS_WIN
#include "platform/win32/parentconsole.h"
#endif

Q_IMPORT_QML_PLUGIN(HalvornPlugin)

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    halvorn::windows::attachParentConsole();
#endif
    // Halvorn reads no command line: Qt gets only the program's name and
    // Halvorn's switches for the web engine, so that no option can reach
    // either. Qt keeps the arguments for as long as the application runs.
    QList<QByteArray> toolkitArguments = halvorn::prepareToolkit(argc > 0 ? argv[0] : "halvorn");
    std::vector<char *> toolkitArgv;
    for (QByteArray &argument : toolkitArguments)
        toolkitArgv.push_back(argument.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = int(toolkitArguments.size());
    QGuiApplication application(toolkitArgc, toolkitArgv.data());
    qCDebug(halvorn::lcStartup) << "toolkit ready";
    std::jthread sessionBus = halvorn::connectSessionBusAhead();
    // The application's data folder holds the engine's profile.
    halvorn::SingleInstance instance(
        halvorn::currentUserId(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // The desktop's token for the window of this launch: for the running
    // Halvorn's, when this launch hands over to it.
    switch (instance.claim(qEnvironmentVariable("XDG_ACTIVATION_TOKEN"))) {
    case halvorn::SingleInstance::Turn::handedOver:
        return 0;
    case halvorn::SingleInstance::Turn::failed:
        qCritical("Halvorn cannot start: %s", qPrintable(instance.errorString()));
        return 1;
    case halvorn::SingleInstance::Turn::first:
        break;
    }
    qCDebug(halvorn::lcStartup) << "instance claimed";
    std::jthread fonts = halvorn::readFontsAhead();
    halvorn::WindowOwner windows;
    halvorn::chooseSceneGraph();
    // The process ends with its last window, which the owner says.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(
        &windows, &halvorn::WindowOwner::lastWindowClosed, &application, [] { QCoreApplication::exit(0); });
#if defined(Q_OS_UNIX)
    halvorn::StopSignals stopSignals([&windows] { windows.closeAll(); });
#endif
    halvorn::raiseOnActivation(instance, windows);
    halvorn::registerPlatformImplementations(halvorn::desktopRegistrations(windows.engine()));
    sessionBus = {}; // the connection is made
    halvorn::installPermissionService();
    halvorn::installNotificationService();
    qCDebug(halvorn::lcStartup) << "services installed";
    halvorn::launchMyApp(windows.openMainWindow());
    return application.exec();
}
