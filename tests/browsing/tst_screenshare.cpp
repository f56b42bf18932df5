// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Screen sharing's picker: one at a time for the whole application, and the
// source it shares as the user moves through lists that may change under it.

#include "browsing/screenshare.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

class TstScreenShare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Events: "ask" a request of a page on the start page's origin, "other"
    // one of a page on another origin, either with "!" where the desktop
    // cannot be captured, "close" the picker (answered, cancelled or its page
    // gone). The steps are the requests'.
    void onePickerAtATime_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("openAtEnd");
        const auto s = [](const char *text) { return QString::fromLatin1(text).split(u','); };
        QTest::newRow("the first request") << s("ask") << s("picker") << true;
        QTest::newRow("a page on another origin") << s("other") << s("refuse") << false;
        QTest::newRow("another origin, then the start page's") << s("other,ask") << s("refuse,picker") << true;
        QTest::newRow("a second while it is open") << s("ask,ask") << s("picker,refuse") << true;
        QTest::newRow("a third while it is still open") << s("ask,ask,ask") << s("picker,refuse,refuse") << true;
        QTest::newRow("after it closed") << s("ask,close,ask") << s("picker,picker") << true;
        // A refused request never held the picker: closing the open one frees it.
        QTest::newRow("after a refusal and the close") << s("ask,ask,close,ask") << s("picker,refuse,picker") << true;
        QTest::newRow("another origin while it is open, then the close")
            << s("ask,other,close") << s("picker,refuse") << false;
        QTest::newRow("a close with none open changes nothing") << s("close,ask,ask") << s("picker,refuse") << true;
        QTest::newRow("nothing to share: refused, said once")
            << s("ask!,ask!,ask!") << s("explain,refuse,refuse") << false;
        QTest::newRow("nothing to share: another origin hears no word")
            << s("other!,ask!,other!") << s("refuse,explain,refuse") << false;
    }

    void onePickerAtATime()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, steps);
        QFETCH(bool, openAtEnd);
        ScreenShareTurn turn;
        QStringList taken;
        for (const QString &event : events) {
            if (event == u"close")
                turn.pickerClosed();
            else {
                const ScreenShareStep step = turn.requested(event.startsWith(u"ask"), !event.endsWith(u'!'));
                taken.append(step == ScreenShareStep::ShowPicker ? u"picker"_s
                        : step == ScreenShareStep::Refuse        ? u"refuse"_s
                                                                 : u"explain"_s);
            }
        }
        QCOMPARE(taken, steps);
        QCOMPARE(turn.pickerOpen(), openAtEnd);
    }

    // Steps from the start: "screens N" and "windows N" as the engine's
    // lists fill or change, "step N" as Down (N > 0) or Up, "select N" as a
    // click. The result: "screen R", "window R" or "none".
    void choice_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shared");
        const auto s = [](const char *text) { return QString::fromLatin1(text).split(u','); };
        QTest::newRow("nothing listed") << QStringList {} << u"none"_s;
        QTest::newRow("empty lists") << s("screens 0,windows 0") << u"none"_s;
        QTest::newRow("the first screen at once") << s("screens 2,windows 3") << u"screen 0"_s;
        QTest::newRow("only windows: the first window") << s("windows 2") << u"window 0"_s;
        QTest::newRow("down to the next screen") << s("screens 2,windows 3,step 1") << u"screen 1"_s;
        QTest::newRow("down past the screens") << s("screens 2,windows 3,step 1,step 1") << u"window 0"_s;
        QTest::newRow("down stops at the last") << s("screens 2,windows 3,step 9") << u"window 2"_s;
        QTest::newRow("up stops at the first") << s("screens 2,windows 3,step 1,step -5") << u"screen 0"_s;
        QTest::newRow("a click on a window") << s("screens 1,windows 3,select 2") << u"window 1"_s;
        QTest::newRow("a click outside selects nothing") << s("screens 1,windows 3,select 9") << u"none"_s;
        QTest::newRow("down from nothing: the first") << s("screens 1,windows 3,select -1,step 1") << u"screen 0"_s;
        QTest::newRow("up from nothing: the last") << s("screens 1,windows 3,select -1,step -1") << u"window 2"_s;
        // The lists change while the picker shows: a window opens or closes,
        // the screens arrive after the windows.
        QTest::newRow("a window added keeps the selection")
            << s("screens 1,windows 2,step 2,windows 3") << u"window 1"_s;
        // The engine may fill its window list before its screen list.
        QTest::newRow("screens listed after the windows: the first screen")
            << s("windows 2,screens 1") << u"screen 0"_s;
        QTest::newRow("screens listed later keep the selected window")
            << s("windows 2,step 1,screens 2") << u"window 1"_s;
        QTest::newRow("the selected window closed: the last one")
            << s("screens 1,windows 3,step 3,windows 2") << u"window 1"_s;
        QTest::newRow("every window closed: the last screen")
            << s("screens 2,windows 1,step 2,windows 0") << u"screen 1"_s;
        QTest::newRow("the selected screen gone: the last screen")
            << s("screens 3,windows 1,step 2,screens 2") << u"screen 1"_s;
        QTest::newRow("every screen gone: the first window") << s("screens 1,windows 2,screens 0") << u"window 0"_s;
        QTest::newRow("everything gone") << s("screens 1,windows 2,screens 0,windows 0") << u"none"_s;
        QTest::newRow("a list that fills after emptying") << s("screens 1,screens 0,windows 1") << u"window 0"_s;
    }

    void choice()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, shared);
        ScreenShareChoice choice;
        for (const QString &step : steps) {
            const QStringList words = step.split(u' ');
            const int n = words.value(1).toInt();
            if (words.first() == u"screens")
                choice.setScreenCount(n);
            else if (words.first() == u"windows")
                choice.setWindowCount(n);
            else if (words.first() == u"step")
                choice.step(n);
            else if (words.first() == u"select")
                choice.select(n);
            else
                QFAIL(qPrintable(u"unknown step "_s + step));
        }
        const QString result = !choice.canShare()
            ? u"none"_s
            : u"%1 %2"_s.arg(choice.selectedIsWindow() ? u"window" : u"screen").arg(choice.selectedRow());
        QCOMPARE(result, shared);
        if (choice.canShare()) {
            // The row is one that its list has.
            QVERIFY(choice.selectedRow() < (choice.selectedIsWindow() ? choice.windowCount() : choice.screenCount()));
        }
    }
};

QTEST_GUILESS_MAIN(TstScreenShare)
#include "tst_screenshare.moc"
