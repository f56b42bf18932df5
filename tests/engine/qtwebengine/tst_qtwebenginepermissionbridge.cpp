// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The bridge between the engine's permission requests and the page-permission
// handler: what each of the engine's kinds of request asks the handler for,
// and what the engine is told. The end-to-end tests see only grant or deny;
// the resource lists and the kinds without a resource kind show here.

#include "engine/qtwebengine/qtwebenginepermissionbridge.h"
#include "support/fakes.h"

#include <QAction>
#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtWebEngineQuick>

#include <memory>
#include <stdexcept>

using namespace halvorn;
using halvorn::testing::FakeWebViewHost;
using namespace Qt::StringLiterals;

namespace {

using enum WebPermissionResource;
using Resources = QList<WebPermissionResource>;

QCoro::Task<std::optional<WebPermissionResponse>> answerWith(std::optional<WebPermissionResponse> response)
{
    co_return response;
}

QCoro::Task<std::optional<WebPermissionResponse>> failingAnswer()
{
    throw std::runtime_error("the handler's task broke");
    co_return std::nullopt;
}

// Answers only once `gate` is triggered, as a handler that waits for the
// user. (QCoro 0.8 awaits a private signal, such as objectNameChanged, through
// a null reference, which UBSan stops.)
QCoro::Task<std::optional<WebPermissionResponse>> answerWhenOpened(
    QAction &gate, bool &answered, WebPermissionResponse response)
{
    co_await qCoro(&gate, &QAction::triggered);
    answered = true;
    co_return response;
}

// The screen's side of the bridge: requests go to one handler, as the
// screen's web view passes them on.
FakeWebViewHost hostWith(PagePermissionHandler handler)
{
    WebViewCreation creation;
    creation.onPermissionRequest = std::move(handler);
    return FakeWebViewHost(std::move(creation));
}

} // namespace

class TstQtWebEnginePermissionBridge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A real view: before 6.8 it holds the engine's list of kinds.
        QQmlComponent component(&m_engine);
        component.setData("import QtWebEngine\nWebEngineView {}", QUrl());
        m_view.reset(component.create());
        QVERIFY2(m_view, qPrintable(component.errorString()));
    }

    // Every kind of request this engine knows is answered by the rule, or
    // refused on purpose: a kind that a newer engine adds fails here until
    // Halvorn says what it asks for.
    void everyKindOfTheEngineIsKnown()
    {
        const QMetaEnum kinds = QtWebEnginePermissionBridge::engineKinds(*m_view);
        QVERIFY(kinds.isValid());
        QVERIFY(kinds.keyCount() >= 7);
        for (int i = 0; i < kinds.keyCount(); ++i)
            QVERIFY2(QtWebEnginePermissionBridge::resourcesOf(kinds.key(i)).has_value(), kinds.key(i));
        QVERIFY(!QtWebEnginePermissionBridge::resourcesOf("SomethingNew").has_value());
    }

    void kindsReachTheHandler_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Resources>("asked");
        QTest::addColumn<bool>("granted");

        QTest::newRow("microphone") << "MediaAudioCapture"_ba << u"grant"_s << Resources {MICROPHONE} << true;
        QTest::newRow("camera") << "MediaVideoCapture"_ba << u"grant"_s << Resources {CAMERA} << true;
        QTest::newRow("camera and microphone")
            << "MediaAudioVideoCapture"_ba << u"grant"_s << Resources {MICROPHONE, CAMERA} << true;
        QTest::newRow("location") << "Geolocation"_ba << u"grant"_s << Resources {GEOLOCATION} << true;
        QTest::newRow("notifications") << "Notifications"_ba << u"grant"_s << Resources {NOTIFICATIONS} << true;
        QTest::newRow("clipboard") << "ClipboardReadWrite"_ba << u"grant"_s << Resources {CLIPBOARD_READ} << true;
        QTest::newRow("local fonts") << "LocalFontsAccess"_ba << u"grant"_s << Resources {LOCAL_FONTS} << true;
        QTest::newRow("denied") << "MediaAudioVideoCapture"_ba << u"deny"_s << Resources {MICROPHONE, CAMERA} << false;
        // The engine takes one decision for the request: granting part of
        // it is no grant.
        QTest::newRow("granted for less than asked")
            << "MediaAudioVideoCapture"_ba << u"grant camera"_s << Resources {MICROPHONE, CAMERA} << false;
        // A request left undecided would block the page's later requests.
        QTest::newRow("no response") << "MediaVideoCapture"_ba << u"none"_s << Resources {CAMERA} << false;
        // A handler that fails still leaves a decision: a refusal.
        QTest::newRow("handler throws") << "MediaVideoCapture"_ba << u"throws"_s << Resources {CAMERA} << false;
        QTest::newRow("handler's task fails")
            << "MediaVideoCapture"_ba << u"task fails"_s << Resources {CAMERA} << false;
#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER
        // Granted, the engine goes on to ask which screen: Halvorn's picker.
        QTest::newRow("screen capture") << "DesktopVideoCapture"_ba << u"grant"_s << Resources {SCREEN_CAPTURE} << true;
        QTest::newRow("screen and audio capture")
            << "DesktopAudioVideoCapture"_ba << u"grant"_s << Resources {SCREEN_CAPTURE} << true;
        QTest::newRow("screen capture denied")
            << "DesktopVideoCapture"_ba << u"deny"_s << Resources {SCREEN_CAPTURE} << false;
#else
        // An engine that shares without asking which screen: refused
        // without asking the handler.
        QTest::newRow("screen capture") << "DesktopVideoCapture"_ba << u"grant"_s << Resources {} << false;
        QTest::newRow("screen and audio capture")
            << "DesktopAudioVideoCapture"_ba << u"grant"_s << Resources {} << false;
#endif
        // No resource kind: refused without asking the handler.
        QTest::newRow("mouse lock") << "MouseLock"_ba << u"grant"_s << Resources {} << false;
    }

    void kindsReachTheHandler()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QString, reply);
        QFETCH(Resources, asked);
        QFETCH(bool, granted);

        QList<WebPermissionRequest> requests;
        FakeWebViewHost host = hostWith([&](QObject *, WebPermissionRequest request) {
            requests.append(request);
            if (reply == u"throws")
                throw std::runtime_error("the handler broke");
            if (reply == u"task fails")
                return failingAnswer();
            if (reply == u"none")
                return answerWith(std::nullopt);
            if (reply == u"grant camera")
                return answerWith(WebPermissionResponse {WebPermissionAction::GRANT, {CAMERA}});
            const auto action = reply == u"grant" ? WebPermissionAction::GRANT : WebPermissionAction::DENY;
            return answerWith(WebPermissionResponse {action, request.resources});
        });
        QtWebEnginePermissionBridge bridge(host, *m_view);
        const std::optional<Resources> resources = QtWebEnginePermissionBridge::resourcesOf(kind);
        QVERIFY(resources);
        QCOMPARE(*resources, asked);
        const QUrl origin(u"https://app.halvorn.test/"_s);

        QList<bool> decisions;
        bridge.decide(origin, *resources, [&](bool decision) { decisions.append(decision); });

        if (asked.isEmpty()) {
            QCOMPARE(requests.size(), 0);
        } else {
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests.first().origin, origin.toString());
            QCOMPARE(requests.first().resources, asked);
        }
        // Decided before the call returns: nothing is left pending.
        QCOMPARE(decisions, QList<bool> {granted});
    }

    // Nothing is kept between requests: the same request is asked again and
    // may be answered otherwise.
    void everyRequestIsAskedAgain()
    {
        int asked = 0;
        FakeWebViewHost host = hostWith([&](QObject *, WebPermissionRequest request) {
            ++asked;
            const auto action = asked == 1 ? WebPermissionAction::GRANT : WebPermissionAction::DENY;
            return answerWith(WebPermissionResponse {action, request.resources});
        });
        QtWebEnginePermissionBridge bridge(host, *m_view);
        QList<bool> decisions;
        for (int i = 0; i < 2; ++i)
            bridge.decide(QUrl(u"https://app.halvorn.test/"_s), {CAMERA}, [&](bool d) { decisions.append(d); });
        QCOMPARE(asked, 2);
        QCOMPARE(decisions, (QList<bool> {true, false}));
    }

    // The page may close while its request waits for the user: the answer
    // that comes after the bridge is gone must not reach it.
    void aLateAnswerReachesOnlyALiveBridge_data()
    {
        QTest::addColumn<bool>("bridgeGone");
        QTest::newRow("bridge alive") << false;
        QTest::newRow("bridge gone") << true;
    }

    void aLateAnswerReachesOnlyALiveBridge()
    {
        QFETCH(bool, bridgeGone);

        QAction gate;
        bool asked = false, answered = false;
        FakeWebViewHost host = hostWith([&](QObject *, WebPermissionRequest request) {
            asked = true;
            return answerWhenOpened(
                gate, answered, WebPermissionResponse {WebPermissionAction::GRANT, request.resources});
        });
        auto bridge = std::make_unique<QtWebEnginePermissionBridge>(host, *m_view);
        QList<bool> decisions;

        bridge->decide(QUrl(u"https://app.halvorn.test/"_s), {CAMERA}, [&](bool d) { decisions.append(d); });
        QVERIFY(asked);
        QVERIFY(decisions.isEmpty());
        if (bridgeGone)
            bridge.reset();
        gate.trigger();

        QTRY_VERIFY(answered);
        QCOMPARE(decisions, bridgeGone ? QList<bool> {} : QList<bool> {true});
    }

    // The bridge follows only a view that asks in a way it knows.
    void refusesAnObjectThatIsNoEngineView()
    {
        FakeWebViewHost host = hostWith([](QObject *, WebPermissionRequest) { return answerWith(std::nullopt); });
        QObject notAView;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, std::make_unique<QtWebEnginePermissionBridge>(host, notAView));
    }

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_view;
};

int main(int argc, char *argv[])
{
    // The engine must be set up before the application object exists.
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    TstQtWebEnginePermissionBridge test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtwebenginepermissionbridge.moc"
