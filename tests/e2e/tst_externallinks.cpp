// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Addresses that only another application opens leave Halvorn when the user
// says so in Halvorn's own dialog, and never by themselves: not without a
// click, and never for local or network files.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// Where a dialog in the middle of the window surely draws.
QRect middleOf(const QImage &window)
{
    return {window.width() / 2 - 60, window.height() / 2 - 12, 120, 24};
}

// Whether the page shows all over the middle of the window, with no dialog.
bool pageShowsInTheMiddle(qint64 pid)
{
    const QImage window = grabWindow(pid);
    return !window.isNull() && pageBackgroundShare(window, middleOf(window)) == 1.0;
}

// Qt opens addresses with xdg-open, which, finding neither a desktop nor a
// handler among the (emptied) data directories, hands them to $BROWSER:
// here a stub that writes them down.
class OpenedAddresses
{
public:
    OpenedAddresses()
    {
        QFile script(m_scratch.filePath(u"browser"_s));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record().toUtf8() + "'\n");
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
    }

    QStringList environment() const
    {
        return {u"BROWSER="_s + m_scratch.filePath(u"browser"_s), u"XDG_DATA_DIRS="_s + m_scratch.path()};
    }

    // Every address handed over so far, one a line.
    QString all() const
    {
        QFile file(record());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void forget() const { QFile::remove(record()); }

private:
    QString record() const { return m_scratch.filePath(u"opened"_s); }

    QTemporaryDir m_scratch;
};

void pressKeys(qint64 pid, const QStringList &keys)
{
    for (const QString &key : keys) {
        QVERIFY2(pressKey(pid, key.toLatin1().constData()), qPrintable(key));
        QTest::qWait(100);
    }
}

} // namespace

class TstExternalLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // One run serves every row: each leaves the page as it was.
        m_run.emplace(u"external-links"_s, QStringList {devToolsEnvironment()} + m_opened.environment(),
            QProcess::ForwardedErrorChannel);
        QTRY_COMPARE_WITH_TIMEOUT(m_run->server.reports(u"external-links"_s).size(), 1, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_run->server.reports(u"external-link-frame"_s).size(), 1, pageTimeoutMs);
    }

    void cleanupTestCase() { m_run.reset(); }

    void init() { m_opened.forget(); }

    void onlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<QPoint>("zone"); // where external-links.html puts the link
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("before"); // keys before the dialog: the menu's
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("answer"); // keys in the dialog
        QTest::addColumn<QString>("opened"); // what reached the desktop

        const QPoint inPlace {150, 40}, newWindow {150, 120}, localFile {150, 200}, share {150, 280},
            inFrame {150, 360};
        const QStringList open {u"Tab"_s, u"Return"_s}; // Cancel has the focus: Tab goes to Open
        QTest::newRow("a link, Open") << inPlace << u"left"_s << QStringList() << true << open
                                      << u"halvornevil://inplace\n"_s;
        QTest::newRow("a link, Enter cancels")
            << inPlace << u"left"_s << QStringList() << true << QStringList {u"Return"_s} << QString();
        QTest::newRow("a link, Esc cancels")
            << inPlace << u"left"_s << QStringList() << true << QStringList {u"Escape"_s} << QString();
        QTest::newRow("a new-window link, Open")
            << newWindow << u"left"_s << QStringList() << true << open << u"mailto:someone@example.com?subject=Hi\n"_s;
        QTest::newRow("the menu's Open link in new window, Open")
            << inPlace << u"right"_s << QStringList {u"Return"_s} << true << open << u"halvornevil://inplace\n"_s;
        QTest::newRow("a link in a frame of another origin, Open")
            << inFrame << u"left"_s << QStringList() << true << open << u"halvornevil://frame\n"_s;
        QTest::newRow("a local file never leaves")
            << localFile << u"left"_s << QStringList() << false << QStringList() << QString();
        QTest::newRow("a network share never leaves")
            << share << u"left"_s << QStringList() << false << QStringList() << QString();
    }

    void onlyWhenTheUserSaysSo()
    {
        QFETCH(QPoint, zone);
        QFETCH(QString, button);
        QFETCH(QStringList, before);
        QFETCH(bool, asks);
        QFETCH(QStringList, answer);
        QFETCH(QString, opened);
        const qint64 pid = m_run->app.process().processId();
        QVERIFY(pageShowsInTheMiddle(pid));

        clickOnPage(zone, button);
        QTest::qWait(300);
        pressKeys(pid, before);
        if (asks) {
            // The page is in: only the question itself may take a moment.
            QTRY_VERIFY_WITH_TIMEOUT(!pageShowsInTheMiddle(pid), 15000);
            // Nothing leaves while the question is open.
            QTest::qWait(1000);
            QCOMPARE(m_opened.all(), QString());
            pressKeys(pid, answer);
        } else {
            QTest::qWait(3000);
            QVERIFY2(pageShowsInTheMiddle(pid), "Halvorn asked about an address that never leaves");
        }

        if (opened.isEmpty()) {
            QTest::qWait(3000);
            QCOMPARE(m_opened.all(), QString());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(m_opened.all(), opened, pageTimeoutMs);
        }
        // The dialog is gone, and the page is still the page: no error page
        // for the address the engine did not load.
        QTRY_VERIFY_WITH_TIMEOUT(pageShowsInTheMiddle(pid), 5000);
        QCOMPARE(evaluateOnPage(u"document.title"_s).toString(), u"external links"_s);
        QCOMPARE(m_run->app.process().state(), QProcess::Running);
    }

    // A page's script cannot send the user anywhere, nor make Halvorn ask.
    void notWithoutAClick()
    {
        m_run.reset();
        PageRun run(u"external-link-by-script"_s, QStringList {devToolsEnvironment()} + m_opened.environment(),
            QProcess::ForwardedErrorChannel);
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"external-links"_s).size(), 1, pageTimeoutMs);
        QTest::qWait(3000);
        QVERIFY2(pageShowsInTheMiddle(run.app.process().processId()), "Halvorn asked without a click");
        QCOMPARE(m_opened.all(), QString());
        QCOMPARE(evaluateOnPage(u"document.title"_s).toString(), u"external link by script"_s);
    }

private:
    OpenedAddresses m_opened;
    std::optional<PageRun> m_run;
};

QTEST_GUILESS_MAIN(TstExternalLinks)
#include "tst_externallinks.moc"
