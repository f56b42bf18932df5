// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The browser keys through the real engine, sent to the window as the
// keyboard does, each with the page's state before and after; what shows
// while a page loads; the PDF written and where; and a page whose renderer
// is killed.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// The value of `expression` in the page as text, or "unreachable" while the
// page is gone (reloading, or its renderer dead).
QString pageState(const QString &expression)
{
    try {
        return evaluateOnPage(u"String("_s + expression + u')').toString();
    } catch (const std::runtime_error &) {
        return u"unreachable"_s;
    }
}

// Keys by their X names, and the mouse's "Back" and "Forward" buttons.
bool pressKeys(qint64 pid, const QStringList &keys)
{
    for (const QString &key : keys) {
        const bool sent = key == u"Back"_s ? clickButton(pid, 8, 300, 300)
            : key == u"Forward"_s          ? clickButton(pid, 9, 300, 300)
                                           : pressKey(pid, key.toLatin1().constData());
        if (!sent)
            return false;
        QTest::qWait(150);
    }
    return true;
}

// The keys that type `word`, a key a letter.
QStringList lettersOf(const QString &word)
{
    QStringList keys;
    for (const QChar letter : word)
        keys << QString(letter);
    return keys;
}

// Whether a dialog covers the middle of the window, as the PDF dialog does.
bool dialogCoversTheMiddle(qint64 pid)
{
    const QImage window = grabWindow(pid);
    return pageBackgroundShare(window, {window.width() / 2 - 50, window.height() / 2 - 50, 100, 100}) < 0.5;
}

// Material's accent (the default pink), as the loading bar's fill shows it
// under the app bar's shadow.
bool isShadedAccent(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) > 50 && qBlue(pixel) < 130;
}

// How many pixels of `area` of `window` are a strong colour, far from any
// grey: what no text, page background or white surface of Halvorn's has.
int strongColourPixels(const QImage &window, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = window.pixel(x, y);
            const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            count += high - low > 100 ? 1 : 0;
        }
    }
    return count;
}

constexpr int appBarHeight = 56;

} // namespace

class TstBrowserKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // What the desktop is asked to open, written down by a stand-in for
        // xdg-open, which Qt finds on the PATH.
        QFile stub(m_bin.filePath(u"xdg-open"_s));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + openedRecord().toUtf8() + "'\n");
        stub.close();
        QVERIFY(stub.setPermissions(stub.permissions() | QFile::ExeOwner));
        // The rows run in order in one run of the application.
        m_run.emplace(u"keys"_s,
            QStringList {devToolsEnvironment(), u"PATH="_s + m_bin.path() + u':' + qEnvironmentVariable("PATH")});
        QTRY_COMPARE_WITH_TIMEOUT(pageState(u"sessionStorage.loads"_s), u"1"_s, pageTimeoutMs);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("setUp"); // a script run in the page first
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("state"); // an expression in the page
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString loads = u"sessionStorage.loads"_s, path = u"location.pathname"_s,
                      zoom = u"devicePixelRatio.toFixed(2)"_s, selection = u"getSelection().toString()"_s;
        const QString resetLoads = u"sessionStorage.loads = 0"_s;
        QTest::newRow("F5 reloads") << resetLoads << QStringList {u"F5"_s} << loads << u"0"_s << u"1"_s;
        QTest::newRow("Ctrl+R reloads") << resetLoads << QStringList {u"Control+r"_s} << loads << u"0"_s << u"1"_s;
        QTest::newRow("Shift+F5 reloads from the server")
            << resetLoads << QStringList {u"Shift+F5"_s} << loads << u"0"_s << u"1"_s;
        QTest::newRow("Ctrl+Shift+R reloads from the server")
            << resetLoads << QStringList {u"Control+Shift+R"_s} << loads << u"0"_s << u"1"_s;
        QTest::newRow("Alt+Left goes back")
            << u"location.href = '/keys'"_s << QStringList {u"Alt+Left"_s} << path << u"/keys"_s << u"/"_s;
        QTest::newRow("Alt+Right goes forward")
            << QString() << QStringList {u"Alt+Right"_s} << path << u"/"_s << u"/keys"_s;
        QTest::newRow("Alt+Left again") << QString() << QStringList {u"Alt+Left"_s} << path << u"/keys"_s << u"/"_s;
        QTest::newRow("mouse forward button")
            << QString() << QStringList {u"Forward"_s} << path << u"/"_s << u"/keys"_s;
        QTest::newRow("mouse back button") << QString() << QStringList {u"Back"_s} << path << u"/keys"_s << u"/"_s;
        // Chromium's zoom levels; Ctrl+0 goes back to the page's own size.
        QTest::newRow("Ctrl+plus zooms in")
            << QString() << QStringList {u"Control+plus"_s} << zoom << u"1.00"_s << u"1.10"_s;
        QTest::newRow("Ctrl+plus again") << QString() << QStringList {u"Control+plus"_s} << zoom << u"1.10"_s
                                         << u"1.25"_s;
        QTest::newRow("Ctrl+0 resets") << QString() << QStringList {u"Control+0"_s} << zoom << u"1.25"_s << u"1.00"_s;
        QTest::newRow("Ctrl+minus zooms out")
            << QString() << QStringList {u"Control+minus"_s} << zoom << u"1.00"_s << u"0.90"_s;
        QTest::newRow("Ctrl+0 resets after zooming out")
            << QString() << QStringList {u"Control+0"_s} << zoom << u"0.90"_s << u"1.00"_s;
        // The find bar: Enter goes to the next match, Shift+Enter back; Esc
        // closes the bar and leaves the active match selected.
        QTest::newRow("Ctrl+F finds") << u"getSelection().removeAllRanges()"_s
                                      << QStringList {u"Control+f"_s, u"n"_s, u"e"_s, u"e"_s, u"d"_s, u"l"_s, u"e"_s,
                                             u"Return"_s, u"Shift+Return"_s, u"Escape"_s}
                                      << selection << QString() << u"needle"_s;
        // Reopened, the bar finds the word still in its field again, as
        // browsers do: its match is what Esc leaves selected.
        QTest::newRow("Ctrl+F again finds the word left in the field")
            << u"getSelection().removeAllRanges()"_s << QStringList {u"Control+f"_s, u"Escape"_s} << selection
            << QString() << u"needle"_s;
        // An image that the server answers only after 20 s: Esc stops the
        // load, so the page completes without it.
        QTest::newRow("Esc stops loading") << u"location.href = '/loading'"_s << QStringList {u"Escape"_s}
                                           << u"document.readyState + ' ' + document.images[0].naturalWidth"_s
                                           << u"interactive 0"_s << u"complete 0"_s;
    }

    void keys()
    {
        QFETCH(QString, setUp);
        QFETCH(QStringList, keys);
        QFETCH(QString, state);
        QFETCH(QString, before);
        QFETCH(QString, after);
        if (!setUp.isEmpty())
            evaluateOnPage(setUp);
        QTRY_COMPARE_WITH_TIMEOUT(pageState(state), before, pageTimeoutMs);
        QVERIFY(pressKeys(m_run->app.process().processId(), keys));
        QTRY_COMPARE_WITH_TIMEOUT(pageState(state), after, pageTimeoutMs);
    }

    // A thin bar along the top of the page while it loads, over the page:
    // the page keeps its place and size. /loading holds an image for 20 s.
    void loadingBar()
    {
        showStartPage();
        const qint64 pid = m_run->app.process().processId();
        const QString viewport = u"innerWidth + 'x' + innerHeight"_s;
        const QString size = pageState(viewport);
        const auto barShare = [pid] {
            const QImage window = grabWindow(pid);
            int accent = 0;
            for (int x = 0; x < window.width(); ++x)
                accent += isShadedAccent(window.pixel(x, appBarHeight + 1)) ? 1 : 0;
            return double(accent) / window.width();
        };
        evaluateOnPage(u"location.href = '/loading'"_s);
        QTRY_COMPARE_WITH_TIMEOUT(pageState(u"document.readyState"_s), u"interactive"_s, pageTimeoutMs);
        // While the image is held back (20 s).
        QTRY_VERIFY_WITH_TIMEOUT(barShare() > 0.02, 15000);
        const QImage loading = grabWindow(pid);
        QCOMPARE(pageState(viewport), size);
        // Thin: below the app bar's shadow, the page's background shows
        // (right of the page's words).
        QCOMPARE(pageBackgroundShare(loading, {loading.width() / 2, appBarHeight + 8, loading.width() / 2, 1}), 1.0);
        QVERIFY(pressKey(pid, "Escape"));
        QTRY_COMPARE_WITH_TIMEOUT(barShare(), 0.0, pageTimeoutMs);
    }

    void printsToPdf_data()
    {
        QTest::addColumn<QString>("name"); // typed into the save dialog
        QTest::addColumn<QString>("request"); // a script, or keys
        QTest::newRow("Ctrl+P") << u"keyed"_s << QString();
        QTest::newRow("window.print()") << u"scripted"_s << u"print()"_s;
    }

    // The save dialog opens over the page in the home folder; a typed name
    // and Enter write the PDF there.
    void printsToPdf()
    {
        QFETCH(QString, name);
        QFETCH(QString, request);
        showStartPage();
        const qint64 pid = m_run->app.process().processId();
        if (request.isEmpty())
            QVERIFY(pressKey(pid, "Control+p"));
        else
            evaluateOnPage(request);
        QTRY_VERIFY_WITH_TIMEOUT(dialogCoversTheMiddle(pid), pageTimeoutMs);
        QVERIFY(pressKeys(pid, lettersOf(name) << u"Return"_s));
        QFile file(QDir(m_run->home.path()).filePath(name + u".pdf"_s));
        QTRY_VERIFY_WITH_TIMEOUT(file.size() > 100, pageTimeoutMs);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), "%PDF-");

        // Saved, it is said in the snackbar (dark, 600 px wide, centred,
        // 64 px high, 16 px above the bottom), whose one action, Open, hands
        // the file to the desktop.
        QTRY_COMPARE_WITH_TIMEOUT(windowPixel(pid, grabWindow(pid).width() / 2 - 294, 22), 0x323232ul, pageTimeoutMs);
        QFile::remove(openedRecord());
        const QImage window = grabWindow(pid);
        QVERIFY(clickButton(pid, 1, window.width() / 2 + 300 - 8 - 20, window.height() - 48));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(openedRecord()), pageTimeoutMs);
        QFile opened(openedRecord());
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(QUrl(QString::fromUtf8(opened.readAll().trimmed())).toLocalFile(), file.fileName());
    }

    // The PDF dialog's "Change folder…" (Tab from the name, then Space): the
    // folder picker chooses the folder it shows unless a subfolder is
    // selected in it, a folder without subfolders too, and after going up,
    // not the folder the user came from. The rows run in order: each picker
    // starts where the last one chose.
    void pdfFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("keys"); // in the picker
        QTest::addColumn<QString>("folder"); // where the PDF is written, in HOME
        QTest::newRow("into a folder without subfolders, chosen")
            << u"inside"_s << QStringList {u"Down"_s, u"Return"_s, u"Return"_s} << u"papers"_s;
        QTest::newRow("up from it: the folder shown")
            << u"above"_s << QStringList {u"BackSpace"_s, u"Return"_s} << QString();
    }

    void pdfFolder()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, keys);
        QFETCH(QString, folder);
        const QDir home(m_run->home.path());
        QVERIFY(home.mkpath(u"papers"_s));
        showStartPage();
        const qint64 pid = m_run->app.process().processId();
        QVERIFY(pressKey(pid, "Control+p"));
        QTRY_VERIFY_WITH_TIMEOUT(dialogCoversTheMiddle(pid), pageTimeoutMs);
        QVERIFY(pressKeys(pid, lettersOf(name) << u"Tab"_s << u"space"_s));
        // The picker lists the folder's subfolders while it opens.
        QTest::qWait(1500);
        QVERIFY(pressKeys(pid, keys));
        QTest::qWait(500);
        QVERIFY(pressKeys(pid, {u"Return"_s}));
        QFile file(QDir(home.filePath(folder)).filePath(name + u".pdf"_s));
        QTRY_VERIFY_WITH_TIMEOUT(file.size() > 100, pageTimeoutMs);
    }

    // A killed renderer: the page reloads by itself once; killed again at
    // once, it waits for Reload on the crash page, which the keyboard reaches.
    void killedRenderer()
    {
        const qint64 pid = m_run->app.process().processId();
        const auto pageLoads = [this] {
            qsizetype loads = 0;
            for (const auto &request : m_run->server.requests())
                loads += request.first == u"/";
            return loads;
        };
        showStartPage();
        evaluateOnPage(u"sessionStorage.loads = 0"_s);
        const qsizetype loads = pageLoads();
        QVERIFY(m_run->app.killRenderers());
        QTRY_COMPARE_WITH_TIMEOUT(pageState(u"sessionStorage.loads"_s), u"1"_s, pageTimeoutMs);
        QCOMPARE(pageLoads(), loads + 1);

        QVERIFY(m_run->app.killRenderers());
        // The crash page covers the page, and stays.
        const auto pageShowing = [pid] {
            const QImage window = grabWindow(pid);
            return pageBackgroundShare(window, {window.width() / 2 - 100, window.height() - 100, 200, 50});
        };
        QTRY_COMPARE_WITH_TIMEOUT(pageShowing(), 0.0, pageTimeoutMs);
        QTest::qWait(5000);
        QCOMPARE(pageLoads(), loads + 1);
        QCOMPARE(pageShowing(), 0.0);
        // Its Reload button stands out (filled with the accent) from the
        // crash page's greys, where its white text would vanish.
        const QImage crashPage = grabWindow(pid);
        QVERIFY2(strongColourPixels(crashPage, crashPage.rect().adjusted(0, appBarHeight, 0, 0)) > 1500,
            "the Reload button does not show");
        QVERIFY(pressKey(pid, "Return"));
        QTRY_COMPARE_WITH_TIMEOUT(pageState(u"sessionStorage.loads"_s), u"2"_s, pageTimeoutMs);
        QCOMPARE(pageLoads(), loads + 2);
        QTRY_COMPARE_WITH_TIMEOUT(pageShowing(), 1.0, pageTimeoutMs);
    }

private:
    // Back on the start page, whose background the window checks look for.
    // The page is often there already: the old document is marked, so that
    // only the new one, loaded, counts (Qt 6.4's QTRY checks twice, and a
    // document that reads "/complete" and then unloads fails it).
    void showStartPage()
    {
        evaluateOnPage(u"window.leaving = true; location.href = '/'"_s);
        QTRY_COMPARE_WITH_TIMEOUT(
            pageState(u"location.pathname + document.readyState + (window.leaving ? ' (leaving)' : '')"_s),
            u"/complete"_s, pageTimeoutMs);
    }

    QString openedRecord() const { return m_bin.filePath(u"opened"_s); }

    QTemporaryDir m_bin; // the stand-in for xdg-open
    std::optional<PageRun> m_run;
};

QTEST_GUILESS_MAIN(TstBrowserKeys)
#include "tst_browserkeys.moc"
