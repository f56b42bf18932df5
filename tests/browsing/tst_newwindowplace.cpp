// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/newwindowplace.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(halvorn::NewWindowPlace)

class TstNewWindowPlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void place_data()
    {
        using Destination = QWebEngineNewWindowRequest::DestinationType;
        QTest::addColumn<Destination>("destination");
        QTest::addColumn<bool>("userInitiated");
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<NewWindowPlace>("expected");
        const QUrl same(u"https://app.example:8443/inbox?x=1"_s);
        const QUrl other(u"https://sign-in.example/authorize"_s);
        using enum NewWindowPlace;
        QTest::newRow("popup, same origin") << Destination::InNewDialog << true << same << popup;
        QTest::newRow("popup, another site keeps its opener") << Destination::InNewDialog << true << other << popup;
        QTest::newRow("popup without a gesture") << Destination::InNewDialog << false << other << refused;
        QTest::newRow("tab, same origin") << Destination::InNewTab << true << same << halvornWindow;
        QTest::newRow("window, same origin") << Destination::InNewWindow << true << same << halvornWindow;
        QTest::newRow("background tab (middle click), same origin")
            << Destination::InNewBackgroundTab << true << same << halvornWindow;
        QTest::newRow("tab, another site") << Destination::InNewTab << true << other << defaultBrowser;
        QTest::newRow("tab, plain http elsewhere")
            << Destination::InNewTab << true << QUrl(u"http://news.example/"_s) << defaultBrowser;
        QTest::newRow("tab, same host, other port")
            << Destination::InNewTab << true << QUrl(u"https://app.example/"_s) << defaultBrowser;
        QTest::newRow("tab, same host and port, http")
            << Destination::InNewTab << true << QUrl(u"http://app.example:8443/"_s) << defaultBrowser;
        QTest::newRow("tab without a gesture") << Destination::InNewTab << false << same << refused;
        QTest::newRow("tab, a local file") << Destination::InNewTab << true << QUrl(u"file:///etc/passwd"_s) << refused;
        QTest::newRow("tab, another scheme")
            << Destination::InNewTab << true << QUrl(u"mailto:someone@example"_s) << refused;
    }

    void place()
    {
        QFETCH(QWebEngineNewWindowRequest::DestinationType, destination);
        QFETCH(bool, userInitiated);
        QFETCH(QUrl, url);
        QFETCH(NewWindowPlace, expected);
        QCOMPARE(placeOfNewWindow(destination, userInitiated, url, QUrl(u"https://app.example:8443"_s)), expected);
    }
};

QTEST_GUILESS_MAIN(TstNewWindowPlace)
#include "tst_newwindowplace.moc"
