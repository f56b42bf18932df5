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
#ifdef Q_OS_WIN
#include "platform/windows/parentconsole.h"
#endif

Q_IMPORT_QML_PLUGIN(HalvornPlugin)

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    halvorn::windows::attachParentConsole();
#endif
    // Halvorn reads no command line: Qt gets only the program's name and one
    // switch for the web engine, so that no option can reach either. The
    // engine keeps a second zygote for helpers that run unsandboxed; it
    // starts none at start-up, and without that zygote it starts one process
    // fewer (sandboxed processes keep their own zygote).
    char programName[] = "halvorn";
    char engineSwitchesFollow[] = "--webEngineArgs";
    char noUnsandboxedZygote[] = "--no-unsandboxed-zygote";
    char *toolkitArgv[] = {argc > 0 ? argv[0] : programName, engineSwitchesFollow, noUnsandboxedZygote, nullptr};
    int toolkitArgc = 3;
    halvorn::prepareToolkit();
    QGuiApplication application(toolkitArgc, toolkitArgv);
    qCDebug(halvorn::lcStartup) << "toolkit ready";
    std::jthread sessionBus = halvorn::connectSessionBusAhead();
    // The application's data folder holds the engine's profile.
    halvorn::SingleInstance instance(
        halvorn::currentUserId(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    switch (instance.claim()) {
    case halvorn::SingleInstance::Turn::handedOver:
        return 0;
    case halvorn::SingleInstance::Turn::failed:
        qCritical("Halvorn cannot start: %s", qPrintable(instance.errorString()));
        return 1;
    case halvorn::SingleInstance::Turn::first:
        break;
    }
    qCDebug(halvorn::lcStartup) << "instance claimed";
    halvorn::chooseSceneGraph();
    // The process ends with its last window, which the owner says.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    halvorn::WindowOwner windows;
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
    halvorn::launchMyApp(windows.mainWindow());
    return application.exec();
}
