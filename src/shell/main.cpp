#include "platform/portalpermissionservice.h"
#include "shell/scenegraph.h"
#include "shell/startup.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(HalvornPlugin)

int main(int argc, char *argv[])
{
    // Halvorn reads no command line: only the program's name goes to Qt, so
    // that no option can reach the toolkit or the web engine.
    int toolkitArgc = argc > 0 ? 1 : 0;
    halvorn::prepareToolkit();
    QGuiApplication application(toolkitArgc, argv);
    halvorn::chooseSceneGraph();
    halvorn::HostWindow window;
    halvorn::registerPlatformImplementations(halvorn::desktopRegistrations(*window.engine()));
    halvorn::PermissionService::setCurrent(std::make_unique<halvorn::PortalPermissionService>());
    halvorn::launchMyApp(window);
    return application.exec();
}
