// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Whether an assistive technology listens, read from an accessibility bus's
// status on a private session bus, as a desktop's bus launcher gives it.

#include "platform/freedesktop/atspistatus.h"
#include "support/privatebus.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>

using namespace halvorn;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The launcher's status object.
class AccessibilityStatus : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool IsEnabled MEMBER isEnabled)
    Q_PROPERTY(bool ScreenReaderEnabled MEMBER screenReaderEnabled)

public:
    // The properties read these fields directly, so a case sets them before it asks; D-Bus reads
    // then see the new values without a setter or a signal.
    bool isEnabled = false;
    bool screenReaderEnabled = false;
};

} // namespace

// Asks atSpiReportsAssistiveTechnology() about a private bus over the connection "asking", while a
// second connection, "launcher", plays the desktop's side. Both connections and the service thread
// last for the whole run; the object and the bus name are registered by the case that needs them
// and dropped in cleanup(). The status object lives on the service thread, so a case can block the
// main thread in the question, or block the service thread to imitate a hang.
class TstAtSpiStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        m_busDaemon.emplace(QStringLiteral(SESSION_BUS_CONFIG), m_scratch.path());
        const QString address = m_busDaemon->address();
        QVERIFY2(!address.isEmpty(), qPrintable(m_busDaemon->errorString()));
        m_bus = QDBusConnection::connectToBus(address, u"asking"_s);
        m_serviceBus = QDBusConnection::connectToBus(address, u"launcher"_s);
        QVERIFY(m_bus->isConnected() && m_serviceBus->isConnected());
        // The status answers on a thread of its own, as another process
        // would, while the reading blocks this one.
        m_serviceThread.start();
        // An object can be pushed to another thread only from the one it lives in, and only
        // without a parent; both hold here.
        m_status.moveToThread(&m_serviceThread);
    }

    void cleanupTestCase()
    {
        // The thread has to end before the members go: destroying a QThread that still runs aborts
        // the program.
        m_serviceThread.quit();
        m_serviceThread.wait();
        m_bus.reset();
        m_serviceBus.reset();
        // Qt keeps a named connection open in its own table until it is disconnected by name, so
        // resetting the optionals alone would not close it. The daemon goes last.
        QDBusConnection::disconnectFromBus(u"asking"_s);
        QDBusConnection::disconnectFromBus(u"launcher"_s);
        m_busDaemon.reset();
    }

    void cleanup()
    {
        // Runs after each row, even one that a failed check ended early. A path left registered
        // would make the next registerObject() return false.
        m_serviceBus->unregisterObject(u"/org/a11y/bus"_s);
        m_serviceBus->unregisterService(u"org.a11y.Bus"_s);
    }

    void statusSaysWhetherOneListens_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("isEnabled");
        QTest::addColumn<bool>("screenReaderEnabled");
        QTest::addColumn<bool>("listening");

        // The expected value is isEnabled or screenReaderEnabled, given that the service runs at
        // all.
        QTest::newRow("no accessibility bus") << false << false << false << false;
        QTest::newRow("a bus, nothing enabled") << true << false << false << false;
        QTest::newRow("enabled (a magnifier, a switch device)") << true << true << false << true;
        QTest::newRow("a screen reader") << true << false << true << true;
        QTest::newRow("both") << true << true << true << true;
    }

    void statusSaysWhetherOneListens()
    {
        QFETCH(bool, running);
        QFETCH(bool, isEnabled);
        QFETCH(bool, screenReaderEnabled);
        QFETCH(bool, listening);

        m_status.isEnabled = isEnabled;
        m_status.screenReaderEnabled = screenReaderEnabled;
        if (running) {
            // The object comes before the name, so that whoever sees the name finds the status
            // already there.
            QVERIFY(m_serviceBus->registerObject(u"/org/a11y/bus"_s, &m_status, QDBusConnection::ExportAllProperties));
            QVERIFY(m_serviceBus->registerService(u"org.a11y.Bus"_s));
        }
        QCOMPARE(atSpiReportsAssistiveTechnology(*m_bus), listening);
    }

    // Start-up waits no longer than its patience for a bus that hangs.
    void aBusThatDoesNotAnswerSaysNo()
    {
        // With the reader switched on, a reply in time would say yes, so a no can come only from
        // the missing answer.
        m_status.screenReaderEnabled = true;
        QVERIFY(m_serviceBus->registerObject(u"/org/a11y/bus"_s, &m_status, QDBusConnection::ExportAllProperties));
        QVERIFY(m_serviceBus->registerService(u"org.a11y.Bus"_s));
        QSemaphore hung;
        // The status lives on the other thread, so this call is queued and returns at once. The
        // semaphore starts at 0, which holds that thread in acquire() until the release below.
        QMetaObject::invokeMethod(&m_status, [&hung] { hung.acquire(); });
        QElapsedTimer waited;
        waited.start();
        const bool listening = atSpiReportsAssistiveTechnology(*m_bus, 200ms);
        const qint64 ms = waited.elapsed();
        // Released before the checks, because a failed check returns at once and would leave the
        // service thread blocked, and cleanupTestCase() waiting for it.
        hung.release();
        QVERIFY(!listening);
        // Ten times the 200 ms allowed leaves room for a loaded machine, yet stays far below the
        // 25 seconds of D-Bus's usual reply timeout.
        QVERIFY2(ms < 2000, qPrintable(u"waited %1 ms"_s.arg(ms)));
    }

    // A QDBusConnection made from a name that was never connected is a disconnected one, so no
    // daemon is involved.
    void noSessionBusSaysNo() { QVERIFY(!atSpiReportsAssistiveTechnology(QDBusConnection(u"never connected"_s))); }

private:
    // Declared first and so destroyed last, after the daemon that was given this directory.
    QTemporaryDir m_scratch;
    std::optional<halvorn::testing::PrivateSessionBus> m_busDaemon;
    std::optional<QDBusConnection> m_bus;
    std::optional<QDBusConnection> m_serviceBus;
    QThread m_serviceThread;
    AccessibilityStatus m_status;
};

QTEST_GUILESS_MAIN(TstAtSpiStatus)
#include "tst_atspistatus.moc"
