// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/startup.h"

#include "base/console.h"
#include "platform/dialogs/desktopfiledialogs.h"
#include "platform/qtwebengine/qtwebengineview.h"
#if HALVORN_WITH_PORTAL
#include "platform/freedesktop/freedesktopnotifications.h"
#include "platform/portal/portalpermissionservice.h"
#endif
#include "screen/embeddedwebview.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTimer>
#include <QtWebEngineQuick>

namespace halvorn {

QList<Registration> desktopRegistrations(QQmlEngine &engine)
{
    return {
        {QStringLiteral("DesktopFileSelector"),
            [&engine] { FileSelectorPlatform::setCurrent(std::make_unique<DesktopFileSelector>(engine)); }},
        {QStringLiteral("QtWebEngineWebView"),
            [] { EmbeddedWebViewPlatform::setCurrent(std::make_unique<QtWebEngineWebView>()); }},
        {QStringLiteral("DesktopImagePicker"),
            [&engine] { ImagePickerPlatform::setCurrent(std::make_unique<DesktopImagePicker>(engine)); }},
    };
}

void registerPlatformImplementations(const QList<Registration> &registrations)
{
    for (const Registration &registration : registrations) {
        try {
            registration.install();
        } catch (const std::exception &error) {
            writeConsoleLine(QStringLiteral("`%1` threw an error: %2. The application may not work as expected "
                                            "until you remove this component from its dependencies.")
                                 .arg(registration.implementationName, QString::fromUtf8(error.what())));
        }
    }
}

void installPermissionService()
{
#if HALVORN_WITH_PORTAL
    PermissionService::setCurrent(std::make_unique<PortalPermissionService>());
#endif
}

void installNotificationService()
{
#if HALVORN_WITH_PORTAL
    DesktopNotifications::setCurrent(std::make_unique<FreedesktopNotifications>());
#endif
}

void prepareToolkit()
{
    QCoreApplication::setApplicationName(QStringLiteral("Halvorn"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QtWebEngineQuick::initialize();
}

HostWindow::HostWindow()
{
    setTitle(QStringLiteral("Halvorn"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    resize(1024, 768);
    engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

void launchMyApp(HostWindow &window)
{
    QTimer::singleShot(0, &window, [&window] {
        window.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Halvorn/shell/MyApp.qml")));
        window.show();
    });
}

} // namespace halvorn
