// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Page permission requests through the real engine, with fake media devices:
// what a page of each origin gets, and that every request gets an answer.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <algorithm>
#include <numeric>
#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// Fake camera and microphone for the engine. The engine's own prompt bypass
// (--use-fake-ui-for-media-stream) stays off: the application decides.
const QStringList fakeDevices {QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS=--use-fake-device-for-media-stream")};

// How the page hears that a camera, microphone or screen request was refused.
// The engine answers a refusal with no devices; Chromium 134 (Qt WebEngine
// 6.10) names that AbortError "Invalid state" where older ones named it
// NotAllowedError. Either way the page gets no device. Location and
// notifications are refused alike on every engine.
QString deviceRefusal(const QString &kind = u"camera"_s)
{
    const bool media = kind.contains(u"camera") || kind.contains(u"microphone") || kind == u"capture";
    const int chromium = QByteArray(qWebEngineChromiumVersion()).split('.').first().toInt();
    if (!media || chromium < 134)
        return kind == u"capture" ? u"NotAllowedError"_s : u"denied"_s;
    return kind == u"capture" ? u"AbortError"_s : u"AbortError: Invalid state"_s;
}

QString hostOf(int port, const char *host = "127.0.0.1")
{
    return QStringLiteral("%1:%2").arg(QLatin1StringView(host)).arg(port);
}

} // namespace

class TstPagePermissions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grantedOnlyToStartPageOrigin_data()
    {
        QTest::addColumn<QString>("startPage");
        QTest::addColumn<QString>("askingHost");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start page") << u"probe"_s << hostOf(startPort()) << u"granted"_s;
        QTest::newRow("frame of the start page's origin")
            << u"same-origin-frame"_s << hostOf(startPort()) << u"granted"_s;
        QTest::newRow("another host") << u"to-other-host"_s << hostOf(startPort(), "localhost") << u"denied"_s;
        QTest::newRow("another port") << u"to-other-port"_s << hostOf(otherPort()) << u"denied"_s;
        QTest::newRow("cross-origin frame in the start page")
            << u"cross-origin-frame"_s << hostOf(startPort(), "localhost") << u"denied"_s;
    }

    void grantedOnlyToStartPageOrigin()
    {
        QFETCH(QString, startPage);
        QFETCH(QString, askingHost);
        QFETCH(QString, expected);
        PageRun run(startPage, fakeDevices);

        const QStringList checks {
            u"camera+microphone"_s, u"camera"_s, u"microphone"_s, u"location"_s, u"notifications"_s};
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"probe"_s).size(), checks.size(), pageTimeoutMs);
        QCOMPARE(run.server.reportHost(u"probe"_s), askingHost);
        for (const QJsonObject &report : run.server.reports(u"probe"_s)) {
            const QString check = report[u"check"].toString();
            QVERIFY(checks.contains(check));
            const QString outcome = expected == u"denied" ? deviceRefusal(check) : expected;
            QVERIFY2(report[u"outcome"] == outcome,
                qPrintable(check + u": " + report[u"outcome"].toString() + u", expected " + outcome));
        }
    }

    // From a page on another origin: the start page's own request (and a
    // frame's in it) shows the picker where the engine asks which screen
    // (tst_pagescreenshare).
    void screenCaptureIsRefusedAtOnce()
    {
        PageRun run(u"capture-on-other-host"_s, fakeDevices);

        // Left pending, the capture request would also hold up the camera
        // request that follows it.
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"capture"_s).size(), 2, pageTimeoutMs);
        QCOMPARE(run.server.reportHost(u"capture"_s), hostOf(startPort(), "localhost"));
        QCOMPARE(run.server.reports(u"capture"_s)[0][u"capture"].toString(), deviceRefusal(u"capture"_s));
        QCOMPARE(run.server.reports(u"capture"_s)[1][u"cameraAfterwards"].toString(), deviceRefusal(u"camera"_s));
    }

    void burstIsAnsweredInFullAndInOrder_data()
    {
        QTest::addColumn<QString>("startPage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start page") << u"burst"_s << u"granted"_s;
        QTest::newRow("another port") << u"burst-on-other-port"_s << u"denied"_s;
    }

    void burstIsAnsweredInFullAndInOrder()
    {
        QFETCH(QString, startPage);
        QFETCH(QString, expected);
        PageRun run(startPage, fakeDevices);

        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"burst"_s).size(), 1, pageTimeoutMs);
        const QJsonArray answers = run.server.reports(u"burst"_s).first()[u"answers"].toArray();
        QList<int> order;
        for (const QJsonValue &answer : answers) {
            QCOMPARE(answer[u"outcome"].toString(), expected == u"denied" ? deviceRefusal() : expected);
            order.append(answer[u"index"].toInt());
        }
        QList<int> requested(30);
        std::iota(requested.begin(), requested.end(), 0);
        // A grant reaches the page only once its device has started, and a
        // camera starts more slowly than a microphone, so grants may arrive
        // out of order. Refusals reach the page in the order of the decisions.
        if (expected == u"granted")
            std::sort(order.begin(), order.end());
        QCOMPARE(order, requested);
    }

    // A dropped file gives the page a handle without a file dialog to
    // answer (tst_pagefiledialogs answers those); writing to it makes the
    // engine ask for write access.
    void fileAccessFollowsTheOrigin_data()
    {
        QTest::addColumn<QString>("startPage");
        QTest::addColumn<QString>("droppingHost");
        QTest::addColumn<bool>("granted");
        QTest::newRow("start page") << u"drop"_s << hostOf(startPort()) << true;
        QTest::newRow("another host") << u"drop-on-other-host"_s << hostOf(startPort(), "localhost") << false;
        QTest::newRow("cross-origin frame in the start page")
            << u"drop-in-cross-origin-frame"_s << hostOf(startPort(), "localhost") << false;
    }

    void fileAccessFollowsTheOrigin()
    {
        QFETCH(QString, startPage);
        QFETCH(QString, droppingHost);
        QFETCH(bool, granted);
        QTemporaryDir files;
        const QString path = files.filePath(u"note.txt"_s);
        QFile note(path);
        QVERIFY(note.open(QIODevice::WriteOnly) && note.write("as it was") == 9);
        note.close();
        PageRun run(startPage, {devToolsEnvironment()});

        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"drop"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(run.server.reportHost(u"drop"_s), droppingHost);
        dropFileOnPage(path, {200, 200});
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"drop"_s).size(), 2, pageTimeoutMs);
        const QJsonObject answer = run.server.reports(u"drop"_s).last();
        QVERIFY2(answer[u"outcome"] == (granted ? u"granted"_s : u"denied"_s),
            qPrintable(answer[u"outcome"].toString() + u' ' + answer[u"detail"].toString()));
        QVERIFY(note.open(QIODevice::ReadOnly));
        QCOMPARE(note.readAll(), granted ? "written by the page" : "as it was");
    }
};

QTEST_GUILESS_MAIN(TstPagePermissions)
#include "tst_pagepermissions.moc"
