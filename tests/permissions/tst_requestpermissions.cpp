// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/async.h"
#include "base/console.h"
#include "permissions/devicepermission.h"

#include <QTest>

#include <coroutine>
#include <stdexcept>

using namespace halvorn;
using namespace Qt::StringLiterals;

namespace {

// Anything but camera is called storage. These names end up both in the list of requests and in
// the text of a failing service's error.
QString nameOf(DevicePermission permission)
{
    return permission == DevicePermission::camera ? QStringLiteral("camera") : QStringLiteral("storage");
}

// How the fake service settles one request: a status by its name, "missing"
// for an answer that holds no status, or "fails".
std::optional<DevicePermissionStatus> settle(DevicePermission permission, const QString &outcome)
{
    using enum DevicePermissionStatus;
    // Built once, on the first call. "fails" and "missing" are not in it, because they are handled
    // before the lookup.
    static const QHash<QString, DevicePermissionStatus> statuses = {
        {QStringLiteral("denied"), denied},
        {QStringLiteral("granted"), granted},
        {QStringLiteral("restricted"), restricted},
        {QStringLiteral("limited"), limited},
        {QStringLiteral("permanentlyDenied"), permanentlyDenied},
        {QStringLiteral("provisional"), provisional},
    };
    // Thrown while the request() coroutine runs, so the exception is kept in its task and comes
    // out at the requester's co_await. The "fails" rows expect this text after "Uncaught error: ".
    if (outcome == u"fails")
        throw std::runtime_error(nameOf(permission).toStdString() + " service broke");
    if (outcome == u"missing")
        return std::nullopt;
    // Catches a mistyped name in a data row. Without the assertion, value() would quietly give a
    // default status for a name it does not know.
    Q_ASSERT(statuses.contains(outcome));
    return statuses.value(outcome);
}

// Holds each request until the test settles it, and resumes the requester
// right inside settle(): the test sees exactly what is outstanding between
// one answer and the next, with no event loop in between.
class HeldPermissionService : public PermissionService
{
public:
    QStringList asked;
    // Requests begun and not yet answered. It drops before the outcome is turned into a result, so
    // a request that fails is counted as over too.
    int outstanding = 0;

    // The task starts running as soon as it is called, so the request is already in `asked` when
    // the caller gets the task back. It then stays suspended in Held until the member settle()
    // resumes it.
    QCoro::Task<std::optional<DevicePermissionStatus>> request(DevicePermission permission) override
    {
        asked << nameOf(permission);
        ++outstanding;
        const QString outcome = co_await Held {this};
        --outstanding;
        // The :: is needed because the member settle() hides the free function of the same name.
        co_return ::settle(permission, outcome);
    }

    // Needs a request that is waiting. The outcome is stored before the resume because
    // await_resume() reads it as soon as the coroutine continues.
    void settle(const QString &outcome)
    {
        Q_ASSERT(m_waiting);
        m_outcome = outcome;
        // The handle is cleared before the resume, not after it. Settling the camera request lets
        // the requester go on to storage within this very call, which puts a new handle in
        // m_waiting; clearing afterwards would wipe that one out and storage could never be
        // settled.
        std::exchange(m_waiting, {}).resume();
    }

private:
    // Never ready, so co_await always suspends and leaves the coroutine's handle with the service.
    struct Held
    {
        HeldPermissionService *service;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { service->m_waiting = waiting; }
        QString await_resume() const { return service->m_outcome; }
    };

    // There is room for one waiting request: a second one made meanwhile would overwrite the first
    // handle. That suits a requester that asks for one permission after the other.
    std::coroutine_handle<> m_waiting;
    QString m_outcome;
};

const QString grantedLine = QStringLiteral("Izin diberikan");
const QString deniedLine = QStringLiteral("Izin ditolak");
const QStringList both = {QStringLiteral("camera"), QStringLiteral("storage")};

} // namespace

class TstRequestPermissions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // Runs first: no service has been installed in this process yet.
    void withoutAServiceItFailsWithoutALine();
    void anEmptyServiceIsRefused();
    void asksCameraThenStorageAndWritesOneLine_data();
    void asksCameraThenStorageAndWritesOneLine();

private:
    QStringList m_consoleLines;
    QStringList m_errorLines;
    // Held by pointer so that it can be made and destroyed around each case; while it exists,
    // console and error lines go to the two lists above.
    std::unique_ptr<ConsoleCapture> m_capture;
};

void TstRequestPermissions::init()
{
    m_consoleLines.clear();
    m_errorLines.clear();
    m_capture = std::make_unique<ConsoleCapture>(
        [this](const QString &line) { m_consoleLines << line; }, [this](const QString &line) { m_errorLines << line; });
}

void TstRequestPermissions::cleanup()
{
    // Ended here rather than left to the next init(), where the new capture would be built before
    // the assignment destroyed the old one.
    m_capture.reset();
}

void TstRequestPermissions::asksCameraThenStorageAndWritesOneLine_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("storage");
    QTest::addColumn<QStringList>("expectedRequests");
    QTest::addColumn<QStringList>("expectedConsoleLines");
    QTest::addColumn<QStringList>("expectedErrorLines");

    const QStringList none;
    QTest::newRow("both granted") << u"granted"_s << u"granted"_s << both << QStringList {grantedLine} << none;
    // Anything short of a full grant counts as a refusal, "limited" and "provisional" included.
    for (const char *storage : {"denied", "restricted", "limited", "permanentlyDenied", "provisional"})
        QTest::addRow("camera granted, storage %s", storage)
            << u"granted"_s << QString::fromLatin1(storage) << both << QStringList {deniedLine} << none;
    QTest::newRow("camera denied still asks storage")
        << u"denied"_s << u"granted"_s << both << QStringList {deniedLine} << none;
    QTest::newRow("camera permanently denied, storage denied")
        << u"permanentlyDenied"_s << u"denied"_s << both << QStringList {deniedLine} << none;
    QTest::newRow("no camera status counts as denied")
        << u"missing"_s << u"granted"_s << both << QStringList {deniedLine} << none;
    QTest::newRow("no storage status counts as denied")
        << u"granted"_s << u"missing"_s << both << QStringList {deniedLine} << none;
    // The storage outcome is left empty because it is not used: one expected request makes the
    // test skip the step that settles storage.
    QTest::newRow("camera fails: no storage request, no line")
        << u"fails"_s << QString() << QStringList {u"camera"_s} << none
        << QStringList {u"Uncaught error: camera service broke"_s};
    QTest::newRow("storage fails after a grant: no line")
        << u"granted"_s << u"fails"_s << both << none << QStringList {u"Uncaught error: storage service broke"_s};
    // The denial is already known when storage fails, yet the error replaces the line instead of
    // following it.
    QTest::newRow("storage fails after a denial: no line")
        << u"denied"_s << u"fails"_s << both << none << QStringList {u"Uncaught error: storage service broke"_s};
}

// Started the way the screen starts it: detached, so that errors reach the
// application's handler for uncaught errors.
void TstRequestPermissions::asksCameraThenStorageAndWritesOneLine()
{
    QFETCH(QString, camera);
    QFETCH(QString, storage);
    QFETCH(QStringList, expectedRequests);
    QFETCH(QStringList, expectedConsoleLines);
    QFETCH(QStringList, expectedErrorLines);

    auto owned = std::make_unique<HeldPermissionService>();
    // Taken before ownership moves into PermissionService, so that the test can still drive the
    // service afterwards.
    HeldPermissionService &service = *owned;
    PermissionService::setCurrent(std::move(owned));

    // Runs until the first suspension, which is the fake's camera request, so that request can be
    // checked straight away.
    runDetached(requestPermissions());
    QCOMPARE(service.asked, QStringList {u"camera"_s});

    service.settle(camera);
    if (expectedRequests.size() == 2) {
        // Storage goes out only now that the camera request is over.
        QCOMPARE(service.asked, both);
        QCOMPARE(service.outstanding, 1);
        QVERIFY(m_consoleLines.isEmpty());
        service.settle(storage);
    }

    // No waiting is needed here: the last settle() has already run the requester to its end,
    // whether that was a line or an error.
    QCOMPARE(service.asked, expectedRequests);
    QCOMPARE(service.outstanding, 0);
    QCOMPARE(m_consoleLines, expectedConsoleLines);
    QCOMPARE(m_errorLines, expectedErrorLines);
}

void TstRequestPermissions::withoutAServiceItFailsWithoutALine()
{
    runDetached(requestPermissions());
    QCOMPARE(m_consoleLines, QStringList());
    QCOMPARE(m_errorLines, QStringList {u"Uncaught error: no permission service is installed"_s});
}

// A refused replacement must throw and also leave the earlier service in place. One is installed
// first, so that the pointers compared at the end would show a service that had been dropped.
void TstRequestPermissions::anEmptyServiceIsRefused()
{
    PermissionService::setCurrent(std::make_unique<HeldPermissionService>());
    PermissionService *installed = PermissionService::current();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, PermissionService::setCurrent(nullptr));
    QCOMPARE(PermissionService::current(), installed);
}

QTEST_GUILESS_MAIN(TstRequestPermissions)
#include "tst_requestpermissions.moc"
