// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/scenegraph.h"
#include "shell/startup.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(HalvornPlugin)

int main(int argc, char *argv[])
{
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
    halvorn::chooseSceneGraph();
    halvorn::HostWindow window;
    halvorn::registerPlatformImplementations(halvorn::desktopRegistrations(*window.engine()));
    halvorn::installPermissionService();
    halvorn::installNotificationService();
    halvorn::launchMyApp(window);
    return application.exec();
}
