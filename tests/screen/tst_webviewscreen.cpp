// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "support/fakes.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(HalvornPlugin)

using namespace halvorn;

// Gives the QML tests a fake engine view, a permission service that answers
// only when told, and the ordered log of what both were asked.
class ScreenFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList log READ log)

public:
    QStringList log() const { return testing::eventLog(); }
    Q_INVOKABLE void clearLog() { testing::eventLog().clear(); }
    Q_INVOKABLE void answerPermission() { Q_EMIT m_service->answered(DevicePermissionStatus::granted); }
    // The page in the fake `view` goes to `url` by itself.
    Q_INVOKABLE void navigate(QQuickItem *view, const QUrl &url) { testing::FakeWebViewPlatform::navigate(*view, url); }

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("fixture"), this);
        EmbeddedWebViewPlatform::setCurrent(std::make_unique<testing::FakeWebViewPlatform>());
        auto service = std::make_unique<testing::PendingPermissionService>();
        m_service = service.get();
        PermissionService::setCurrent(std::move(service));
    }

private:
    testing::PendingPermissionService *m_service = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_webviewscreen, ScreenFixture)
#include "tst_webviewscreen.moc"
