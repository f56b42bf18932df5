// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/startpage.h"
#include "permissions/webpermission.h"

#include <QTest>

using namespace halvorn;

// Checks how a page's permission request is answered by answerPagePermission(). In these rows the
// origin decides between grant and denial, whatever is asked for, and the resources come back with
// the same order and count.
class TstWebPermission : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAtOnceWithTheSameResources_data();
    void answersAtOnceWithTheSameResources();
};

void TstWebPermission::answersAtOnceWithTheSameResources_data()
{
    using enum WebPermissionResource;
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QList<WebPermissionResource>>("resources");
    QTest::addColumn<WebPermissionAction>("action");

    const QString start = startPageUrl().toString() + u'/';
    QTest::newRow("camera then microphone, start page")
        << start << QList {CAMERA, MICROPHONE} << WebPermissionAction::GRANT;
    // The reverse of the row above: the answer has to list the microphone first, so sorting the
    // resources would fail one of the two.
    QTest::newRow("microphone then camera, start page")
        << start << QList {MICROPHONE, CAMERA} << WebPermissionAction::GRANT;
    QTest::newRow("camera then microphone, other origin")
        << QStringLiteral("https://evil.test/") << QList {CAMERA, MICROPHONE} << WebPermissionAction::DENY;
    // An empty request still gets an answer, a grant with an empty list.
    QTest::newRow("nothing asked, start page")
        << start << QList<WebPermissionResource> {} << WebPermissionAction::GRANT;
    QTest::newRow("every kind, start page")
        << start
        << QList {UNKNOWN, MICROPHONE, CAMERA, GEOLOCATION, NOTIFICATIONS, OTHER_SENSORS, CLIPBOARD_READ,
               MULTIPLE_AUTOMATIC_DOWNLOADS, FILE_READ_WRITE, AUTOPLAY, LOCAL_FONTS, MIDI_SYSEX, WINDOW_MANAGEMENT,
               SCREEN_CAPTURE, PROTECTED_MEDIA_ID, DEVICE_ORIENTATION_AND_MOTION, CAMERA_AND_MICROPHONE}
        << WebPermissionAction::GRANT;
    QTest::newRow("screen capture, other origin")
        << QStringLiteral("https://localhost/") << QList {SCREEN_CAPTURE} << WebPermissionAction::DENY;
    // Duplicates are kept: two entries go in and two must come back. "null" is how browsers write
    // an opaque origin.
    QTest::newRow("repeated entries, other origin")
        << QStringLiteral("null") << QList {GEOLOCATION, GEOLOCATION} << WebPermissionAction::DENY;
    // Text that is no web address is denied like a foreign origin rather than reported as an
    // error.
    QTest::newRow("not an address") << QStringLiteral("not a url") << QList {NOTIFICATIONS}
                                    << WebPermissionAction::DENY;
}

void TstWebPermission::answersAtOnceWithTheSameResources()
{
    QFETCH(QString, origin);
    QFETCH(QList<WebPermissionResource>, resources);
    QFETCH(WebPermissionAction, action);

    // The first argument is null in each row, so the answer has to come from the origin and the
    // resources.
    QCoro::Task<std::optional<WebPermissionResponse>> answer = answerPagePermission(nullptr, {origin, resources});
    // Nothing is awaited: the answer is there before control comes back.
    QVERIFY(answer.isReady());
    std::optional<WebPermissionResponse> response;
    // The callback must have run by the time then() returns, since the result is checked on the
    // next line without an event loop.
    answer.then([&response](std::optional<WebPermissionResponse> r) { response = std::move(r); });
    QVERIFY(response);
    // The outer parentheses keep the comma inside the braces from being read as one more macro
    // argument.
    QCOMPARE(*response, (WebPermissionResponse {action, resources}));
}

QTEST_GUILESS_MAIN(TstWebPermission)
#include "tst_webpermission.moc"
