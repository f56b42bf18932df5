// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/startup.h"

#include "base/console.h"
#include "base/logging.h"
#include "engine/qtwebengine/qtwebengineaccessibility.h"
#include "engine/qtwebengine/qtwebenginecommandline.h"
#include "engine/qtwebengine/qtwebengineview.h"
#include "platform/qtquickdialogs/desktopfiledialogs.h"
#if HALVORN_WITH_PORTAL
#include "platform/freedesktop/atspistatus.h"
#include "platform/freedesktop/freedesktopnotifications.h"
#include "platform/portal/portalpermissionservice.h"
#endif
#ifdef Q_OS_WIN
#include "platform/win32/screenreader.h"
#include "platform/win32/windowspermissionservice.h"
#endif
#include "screen/embeddedwebview.h"

#if HALVORN_WITH_PORTAL
#include <QDBusConnection>
#endif
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTimer>
#include <QtWebEngineQuick>

#include <atomic>

namespace halvorn {
namespace {

// Qt WebEngine 6.4 registers three of its value types with QML in a way that
// Qt's registration warns about on every start, in no category of its own.
bool isEngineTypeRegistrationWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    return type == QtWarningMsg && qstrcmp(context.category, "default") == 0 && message.startsWith(u"QWebEngine")
        && message.endsWith(u"is neither a QObject, nor default- and copy-constructible. You should not use it "
                            u"as a QML type.");
}

Q_LOGGING_CATEGORY(lcEngineTypes, "halvorn.enginetypes", QtCriticalMsg)

QtMessageHandler toolkitMessageHandler = nullptr;

void dropEngineTypeRegistrationWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isEngineTypeRegistrationWarning(type, context, message) && !lcEngineTypes().isWarningEnabled())
        return;
    toolkitMessageHandler(type, context, message);
}

// A user who starts Halvorn from a terminal sees Halvorn's own lines, not the
// engine's start-up report, its registration warnings or the pages' console
// messages (category "js"). QT_LOGGING_RULES is read after these rules, so
// a user can still turn any of them on.
void quietToolkitChatter()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\njs=false"));
    toolkitMessageHandler = qInstallMessageHandler(dropEngineTypeRegistrationWarnings);
}

// Halvorn's look is Material's light theme with its own colours, whatever
// the environment or a controls configuration file would choose: the style
// reads those before any window exists, and every window, popup and
// dialog inherits what it reads.
void keepTheLightTheme()
{
    for (const char *name : {"QT_QUICK_CONTROLS_CONF", "QT_QUICK_CONTROLS_MATERIAL_VARIANT",
             "QT_QUICK_CONTROLS_MATERIAL_ACCENT", "QT_QUICK_CONTROLS_MATERIAL_PRIMARY",
             "QT_QUICK_CONTROLS_MATERIAL_FOREGROUND", "QT_QUICK_CONTROLS_MATERIAL_BACKGROUND"})
        qunsetenv(name);
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Light");
}

// Whether an assistive technology listens as Halvorn starts, as Qt decides
// to expose its windows. On Linux this connects the session bus that the
// services use later (connectSessionBusAhead() then finds it made).
bool assistiveTechnologyListening()
{
#if HALVORN_WITH_PORTAL
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
        || !qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return true;
    return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") != u"disabled:"
        && atSpiReportsAssistiveTechnology(QDBusConnection::sessionBus());
#elif defined(Q_OS_WIN)
    return windows::screenReaderRunning();
#else
    return false;
#endif
}

} // namespace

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
            qCDebug(lcStartup).noquote() << "installed" << registration.implementationName;
        } catch (const std::exception &error) {
            writeConsoleLine(QStringLiteral("`%1` threw an error: %2. The application may not work as expected "
                                            "until you remove this component from its dependencies.")
                                 .arg(registration.implementationName, QString::fromUtf8(error.what())));
        }
    }
}

std::jthread connectSessionBusAhead()
{
#if HALVORN_WITH_PORTAL
    // prepareToolkit() has named a bus, or said there is none.
    if (qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") != u"disabled:")
        return std::jthread([] { QDBusConnection::sessionBus(); });
#endif
    return {};
}

std::jthread readFontsAhead()
{
    // Every function of the font database is thread-safe; whoever comes
    // first fills it, and the other waits for it.
    return std::jthread([] { QFontDatabase::families(); });
}

void installPermissionService()
{
#if HALVORN_WITH_PORTAL
    PermissionService::setCurrent(std::make_unique<PortalPermissionService>());
#endif
#ifdef Q_OS_WIN
    PermissionService::setCurrent(std::make_unique<WindowsPermissionService>());
#endif
}

void installNotificationService()
{
#if HALVORN_WITH_PORTAL
    DesktopNotifications::setCurrent(std::make_unique<FreedesktopNotifications>());
#endif
}

QList<QByteArray> prepareToolkit(const QByteArray &programName)
{
    quietToolkitChatter();
    // With no session bus address, libdbus (Qt's and the engine's) would
    // launch a bus for the X display, and with it services that outlive
    // Halvorn. An address it cannot use means "no bus" instead.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QCoreApplication::setApplicationName(QStringLiteral("Halvorn"));
    QGuiApplication::setDesktopFileName(QStringLiteral(HALVORN_APP_ID));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    keepTheLightTheme();
    exposePagesToAssistiveTechnology();
    const QList<QByteArray> engineArguments = prepareEngineCommandLine(assistiveTechnologyListening);
    QtWebEngineQuick::initialize();
    return QList<QByteArray> {programName} + engineArguments;
}

QUrl myAppUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Halvorn/shell/MyApp.qml"));
}

void launchMyApp(HostWindow &window)
{
    QTimer::singleShot(0, &window, [&window] {
        window.setSource(myAppUrl());
        qCDebug(lcStartup) << "window made";
        window.show();
        // With the time in QT_MESSAGE_PATTERN, these lines show the start path.
        if (!lcStartup().isDebugEnabled())
            return;
        // Said where the frame is swapped, on the render thread where there
        // is one: queued, the line would wait behind the engine's start.
        auto said = std::make_shared<std::atomic_flag>();
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [said] {
                if (!said->test_and_set())
                    qCDebug(lcStartup) << "first frame";
            },
            Qt::DirectConnection);
    });
}

} // namespace halvorn
