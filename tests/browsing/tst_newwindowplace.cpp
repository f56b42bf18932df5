// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/newwindowplace.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

// Checks two decisions about a window that a page opens: where a popup is put on the screen, and
// whether the request gets a popup, a window of Halvorn, the default browser, another application
// or nothing. Each is one function call per table row, with all it needs passed as arguments, so
// the rows do not depend on each other. The two types are registered here so that they can be
// columns of those tables.
Q_DECLARE_METATYPE(halvorn::NewWindowDestination)
Q_DECLARE_METATYPE(halvorn::NewWindowPlace)

class TstNewWindowPlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // On a 1280 by 1024 screen whose top 30 pixels are a panel's.
    void popupPosition_data()
    {
        QTest::addColumn<QRect>("opener");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        // Half the difference in size is added to the opener's corner: 100 + (1024 - 420) / 2 =
        // 402 and 100 + (768 - 360) / 2 = 304.
        QTest::newRow("centred over its opener") << QRect(100, 100, 1024, 768) << QSize(420, 360) << QPoint(402, 304);
        // Centring gives (990, 820). The furthest corner that still fits is 1280 - 420 = 860 and
        // 1024 - 360 = 664.
        QTest::newRow("kept off the right and bottom edges")
            << QRect(900, 800, 600, 400) << QSize(420, 360) << QPoint(860, 664);
        QTest::newRow("kept below the panel") << QRect(-200, 0, 400, 100) << QSize(420, 360) << QPoint(0, 30);
        // Fitting the right and bottom edges alone would give (-720, -176), so the left and top
        // limits must win when both cannot be kept.
        QTest::newRow("larger than the screen: its top left on it")
            << QRect(0, 30, 1280, 994) << QSize(2000, 1200) << QPoint(0, 30);
    }

    void popupPosition()
    {
        QFETCH(QRect, opener);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        // The qualified name is needed: inside this slot the plain one finds the slot itself. The
        // rectangle is the screen without its panel, 30 + 994 = 1024.
        QCOMPARE(halvorn::popupPosition(opener, size, QRect(0, 30, 1280, 994)), expected);
    }

    void place_data()
    {
        using Destination = NewWindowDestination;
        QTest::addColumn<Destination>("destination");
        QTest::addColumn<bool>("userInitiated");
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("toStartPageOrigin");
        QTest::addColumn<NewWindowPlace>("expected");

        // Whether an address is of the start page's origin is tst_origin's.
        const QUrl same(u"https://app.example:8443/inbox?x=1"_s);
        const QUrl other(u"https://sign-in.example/authorize"_s);
        using enum NewWindowPlace;
        QTest::newRow("popup, same origin") << Destination::popup << true << same << true << Popup;
        // The same address in a tab goes to the default browser, as a row below shows; a popup
        // stays whatever its site.
        QTest::newRow("popup, another site keeps its opener") << Destination::popup << true << other << false << Popup;
        QTest::newRow("popup without a gesture") << Destination::popup << false << other << false << Refused;
        QTest::newRow("tab, same origin") << Destination::tab << true << same << true << HalvornWindow;
        QTest::newRow("window, same origin") << Destination::window << true << same << true << HalvornWindow;
        QTest::newRow("background tab (middle click), same origin")
            << Destination::backgroundTab << true << same << true << HalvornWindow;
        QTest::newRow("tab, another site") << Destination::tab << true << other << false << DefaultBrowser;
        QTest::newRow("window, another site") << Destination::window << true << other << false << DefaultBrowser;
        QTest::newRow("tab, plain http elsewhere")
            << Destination::tab << true << QUrl(u"http://news.example/"_s) << false << DefaultBrowser;
        // The missing gesture outweighs the origin: even the start page's own address is refused.
        QTest::newRow("tab without a gesture") << Destination::tab << false << same << true << Refused;
        QTest::newRow("tab, a local file")
            << Destination::tab << true << QUrl(u"file:///etc/passwd"_s) << false << Refused;
        QTest::newRow("tab, another application's scheme")
            << Destination::tab << true << QUrl(u"mailto:someone@example"_s) << false << OtherApplication;
        // Here the scheme outweighs the destination, so no popup is opened for an address that
        // another application handles.
        QTest::newRow("popup, another application's scheme")
            << Destination::popup << true << QUrl(u"zoommtg://join?confno=1"_s) << false << OtherApplication;
        // The scheme is not http here either, yet the popup has to open, because its opener writes
        // the content into it afterwards.
        QTest::newRow("popup to be filled by its opener")
            << Destination::popup << true << QUrl(u"about:blank"_s) << false << Popup;
        QTest::newRow("tab, another application's scheme without a gesture")
            << Destination::tab << false << QUrl(u"mailto:someone@example"_s) << false << Refused;
        // Like file above, smb is refused even with a gesture and is not handed on as another
        // application's scheme.
        QTest::newRow("window, a network share")
            << Destination::window << true << QUrl(u"smb://server/share"_s) << false << Refused;
    }

    void place()
    {
        QFETCH(NewWindowDestination, destination);
        QFETCH(bool, userInitiated);
        QFETCH(QUrl, url);
        QFETCH(bool, toStartPageOrigin);
        QFETCH(NewWindowPlace, expected);
        QCOMPARE(placeOfNewWindow(destination, userInitiated, url, toStartPageOrigin), expected);
    }
};

QTEST_GUILESS_MAIN(TstNewWindowPlace)
#include "tst_newwindowplace.moc"
