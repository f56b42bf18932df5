// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Nothing lost, nothing stuck: Halvorn stopped by a signal keeps what the
// page saved, a second launch hands over to the first, a start without the
// service says that it tries again and gets the page once it is back, a
// refused certificate is said as such, and a profile that cannot be saved is
// said.

#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTest>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QtWebEngineCore/qtwebenginecoreversion.h>

#include <algorithm>
#include <csignal>
#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// Halvorn's notice about a failed load covers the engine's own page, which
// is white: its surface is Material's light background, which Qt 6.5 moved
// to Material 3's.
constexpr unsigned long failureNotice = QT_VERSION >= QT_VERSION_CHECK(6, 5, 0) ? 0xfffbfe : 0xfafafa;

} // namespace

class TstLifecycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: after a few runs of the application, Xvfb's server resets got
    // slow enough here that openbox never came up.
    void secondLaunchHandsOverToTheFirst()
    {
        const WindowManager windowManager;
        QVERIFY2(windowManager.started(), qPrintable(windowManager.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), pageTimeoutMs);

        TestServer server(testCertificates().trusted(), u"hello"_s);
        TestHome home(testCertificates());
        std::optional<AppRun> first;
        first.emplace(home.path());
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"hello"_s).size(), 1, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowProcess(), first->process().processId(), pageTimeoutMs);
        const TestWindow other;
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowProcess(), other.processId(), pageTimeoutMs);

        // On Wayland the window comes back only with the token that the
        // desktop's launcher gave the second launch.
        const QString token = launchToken();
        {
            AppRun second(home.path(),
                token.isEmpty() ? QStringList() : QStringList {u"XDG_ACTIVATION_TOKEN="_s + token}, {},
                QProcess::SeparateChannels);
            QVERIFY(second.process().waitForFinished(pageTimeoutMs));
            QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.process().exitCode(), 0);
            // No window, so no start-up permission request and its line.
            QCOMPARE(second.process().readAllStandardOutput(), QByteArray());
        }
        if (!tokenRaisesWindows(token)) {
            QTest::qWait(5000);
            QEXPECT_FAIL("", "no launcher's token, or a Qt that cannot take one (Debian 12's)", Continue);
            QCOMPARE(activeWindowProcess(), first->process().processId());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(activeWindowProcess(), first->process().processId(), pageTimeoutMs);
        }
        QCOMPARE(server.reports(u"hello"_s).size(), 1);

        // A first instance killed leaves its socket and lock behind.
        first->process().kill();
        QVERIFY(first->process().waitForFinished());
        first.reset();
        AppRun afterACrash(home.path());
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"hello"_s).size(), 2, pageTimeoutMs);
    }

    void stopSignalKeepsWhatThePageSaved_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void stopSignalKeepsWhatThePageSaved()
    {
        QFETCH(int, signal);
        TestServer server(testCertificates().trusted(), u"keep"_s);
        TestHome home(testCertificates());
        QString saved;
        {
            AppRun firstRun(home.path());
            QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"keep"_s).size(), 1, pageTimeoutMs);
            saved = server.reports(u"keep"_s).first()[u"saved"].toString();
            QVERIFY2(!saved.isEmpty(), qPrintable(server.reports(u"keep"_s).first()[u"error"].toString()));
            QTest::qWait(1000);
            QCOMPARE(::kill(pid_t(firstRun.process().processId()), signal), 0);
            QVERIFY(firstRun.process().waitForFinished(pageTimeoutMs));
            QCOMPARE(firstRun.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(firstRun.process().exitCode(), 0);
        }
        AppRun secondRun(home.path());
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"keep"_s).size(), 2, pageTimeoutMs);
        const QJsonObject everything {{u"scriptCookie"_s, saved}, {u"serverCookie"_s, saved},
            {u"localStorage"_s, saved}, {u"indexedDB"_s, saved}};
        QCOMPARE(server.reports(u"keep"_s).last()[u"found"].toObject(), everything);
    }

    void pageLoadsOnceTheServiceIsBack()
    {
        TestHome home(testCertificates());
        AppRun app(home.path());
        // The engine starts, and fails to connect a few times.
        QTest::qWait(6000);
        QCOMPARE(windowPixel(app.process().processId(), 4, 4), failureNotice);
        TestServer server(testCertificates().trusted(), u"hello"_s);
        // At most one retry delay later (up to 16 s this early on).
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"hello"_s).size(), 1, 20000);
        // The page, white, in its place.
        QTRY_COMPARE_WITH_TIMEOUT(windowPixel(app.process().processId(), 4, 4), 0xfffffful, pageTimeoutMs);
    }

    void certificateErrorIsNotRetried()
    {
        TestServer server(testCertificates().unknownIssuer(), u"hello"_s);
        TestHome home(testCertificates());
        AppRun app(home.path());
        QTRY_VERIFY_WITH_TIMEOUT(server.sawTlsFailure(), pageTimeoutMs);
        const qsizetype refusals = server.tlsFailures();
        // Retries would have come after 1 s, 2 s and 4 s.
        QTest::qWait(8000);
        QCOMPARE(server.tlsFailures(), refusals);
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(windowPixel(app.process().processId(), 4, 4), failureNotice);
    }

    void blockedProfileIsSaid_data()
    {
        QTest::addColumn<bool>("fileInItsPlace");
        QTest::newRow("a file in the profile's place") << true;
        QTest::newRow("read-only home") << false;
    }

    void blockedProfileIsSaid()
    {
        QFETCH(bool, fileInItsPlace);
        TestServer server(testCertificates().trusted(), u"hello"_s);
        TestHome home(testCertificates());
        if (fileInItsPlace) {
            QFile file(profileParent(home.path()));
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            if (::geteuid() == 0)
                QSKIP("permissions do not hold for root");
            QVERIFY(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        const auto writable = qScopeGuard(
            [&home] { QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });

        AppRun app(home.path(), {}, {}, QProcess::SeparateChannels);
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"hello"_s).size(), 1, pageTimeoutMs);
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT(
            (errors += app.process().readAllStandardError()).contains("sign-ins will not be kept"), pageTimeoutMs);
        const QList<QByteArray> lines = errors.split('\n');
        const auto line = std::ranges::find_if(lines, [](const QByteArray &line) { return line.contains("sign-ins"); });
        const QByteArray expectedStart = "Halvorn cannot keep its profile in " + profileParent(home.path()).toUtf8();
        QVERIFY2(line->startsWith(expectedStart), line->constData());
        // The notice's dark strip along the bottom of the window, where the
        // page would be white.
        QTRY_COMPARE_WITH_TIMEOUT(windowPixel(app.process().processId(), 4, 4), 0x323232ul, pageTimeoutMs);
    }

    // The window is on screen, with its app bar, before the engine starts:
    // its first frame comes first in the start path's lines, the page's view
    // after the engine's profile, and the page still loads. Neither the
    // window's first frame nor the view waits for the controls and their
    // style, which come with the page's extras: their plugins load, if at
    // all, after the view is made. With a render thread, as with a GPU, the
    // frame is swapped there while the main thread goes on.
    void theWindowShowsBeforeTheEngineStarts_data()
    {
        QTest::addColumn<QString>("renderLoop");
        QTest::newRow("on the main thread") << u"basic"_s;
        QTest::newRow("on a render thread") << u"threaded"_s;
    }

    void theWindowShowsBeforeTheEngineStarts()
    {
        QFETCH(QString, renderLoop);
        PageRun run(u"hello"_s,
            {u"QT_MESSAGE_PATTERN=%{category}: %{message}"_s,
                u"QT_LOGGING_RULES=halvorn.startup.debug=true;qt.core.library.debug=true"_s,
                u"QSG_RENDER_LOOP="_s + renderLoop},
            QProcess::SeparateChannels);
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"hello"_s).size(), 1, pageTimeoutMs);
        QVERIFY(run.app.closeWindowAndWait(pageTimeoutMs));
        const QList<QByteArray> errors = run.app.process().readAllStandardError().split('\n');
        QList<qsizetype> order;
        for (const char *step : {"first frame", "engine starting", "engine profile ready", "view made"}) {
            const QByteArray line = "halvorn.startup: "_ba + step;
            const auto found = std::ranges::find(errors, line);
            QVERIFY2(found != errors.end(), step);
            order.append(found - errors.begin());
        }
        QVERIFY2(std::ranges::is_sorted(order), qPrintable(QString::fromUtf8(errors.join('\n'))));
        const auto controls = std::ranges::find_if(errors, [](const QByteArray &line) {
            return line.startsWith("qt.core.library: ") && line.contains("/QtQuick/Controls/")
                && line.endsWith(" loaded library");
        });
        QVERIFY2(controls - errors.begin() > order.last(), qPrintable(QString::fromUtf8(errors.join('\n'))));
    }

    // An engine older than 6.8 gets no security fixes any more: Halvorn says
    // so in one line of its start-up category, never on standard output,
    // which keeps the permission line alone; the line names the engine's
    // Chromium and how far its security fixes reach. A current engine is
    // named in the same words only when the category's information is asked
    // for.
    void anOldEngineIsSaidOnce_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("named");
        const bool old = QTWEBENGINECORE_VERSION < QT_VERSION_CHECK(6, 8, 0);
        QTest::newRow("as shipped") << QString() << old;
        QTest::newRow("information asked for") << u"halvorn.startup.info=true"_s << true;
    }

    void anOldEngineIsSaidOnce()
    {
        QFETCH(QString, rules);
        QFETCH(bool, named);
        PageRun run(u"hello"_s, {u"QT_MESSAGE_PATTERN=%{category}: %{message}"_s, u"QT_LOGGING_RULES="_s + rules},
            QProcess::SeparateChannels);
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"hello"_s).size(), 1, pageTimeoutMs);
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += run.app.process().readAllStandardOutput()).endsWith('\n'), pageTimeoutMs);
        QVERIFY(run.app.closeWindowAndWait(pageTimeoutMs));
        output += run.app.process().readAllStandardOutput();
        const QList<QByteArray> errors = run.app.process().readAllStandardError().split('\n');

        QCOMPARE(output, "Izin diberikan\n"_ba);
        const QByteArray engine = "halvorn.startup: Qt WebEngine "_ba + qWebEngineVersion() + " (Chromium "
            + qWebEngineChromiumVersion() + ", security fixes up to Chromium "
            + qWebEngineChromiumSecurityPatchVersion() + ")";
        const auto lines
            = std::ranges::count_if(errors, [&](const QByteArray &line) { return line.startsWith(engine); });
        QCOMPARE(lines, named ? 1 : 0);
        const auto warnings = std::ranges::count_if(errors, [](const QByteArray &line) {
            return line.contains(" is older than 6.8: its Chromium no longer gets security fixes.");
        });
        QCOMPARE(warnings, QTWEBENGINECORE_VERSION < QT_VERSION_CHECK(6, 8, 0) ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TstLifecycle)
#include "tst_lifecycle.moc"
