// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// A page's downloads through the real engine: saved into the download
// folder with the served bytes, never over a file, and nothing left behind
// by one that the server cut off.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// Where downloads.html puts each link.
constexpr QPoint attachment {200, 50};
constexpr QPoint downloadAttribute {200, 150};
constexpr QPoint cutOff {200, 250};
constexpr QPoint slow {200, 350};
constexpr QPoint blank {200, 600};

// What the server's /download/NAME sends (download_body in https_server.py).
QByteArray servedBytes(const QString &name)
{
    const QByteArray line = name.toUtf8() + '\n';
    return line.repeated(256 * 1024 / line.size() + 1).left(256 * 1024);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The downloads page in a run of its own.
struct DownloadsRun : PageRun
{
    DownloadsRun()
        : PageRun(u"downloads"_s, {devToolsEnvironment()})
    { }

    // The page has loaded and takes clicks.
    bool ready() { return server.reports(u"downloads"_s).size() == 1; }

    QString downloadFolder() const { return home.path() + u"/Downloads"_s; }
};

} // namespace

class TstPageDownloads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedWithoutOverwriting_data()
    {
        QTest::addColumn<QPoint>("link");
        QTest::addColumn<QString>("served");
        QTest::addColumn<QStringList>("names"); // of the first and the second download
        QTest::newRow("attachment") << attachment << u"report.txt"_s
                                    << QStringList {u"report.txt"_s, u"report (1).txt"_s};
        QTest::newRow("a download") << downloadAttribute << u"blob.bin"_s
                                    << QStringList {u"named.txt"_s, u"named (1).txt"_s};
    }

    void savedWithoutOverwriting()
    {
        QFETCH(QPoint, link);
        QFETCH(QString, served);
        QFETCH(QStringList, names);
        DownloadsRun run;
        QTRY_VERIFY_WITH_TIMEOUT(run.ready(), pageTimeoutMs);
        const QString downloads = run.downloadFolder();
        for (qsizetype count = 1; count <= names.size(); ++count) {
            clickOnPage(link);
            QTRY_COMPARE_WITH_TIMEOUT(entriesOf(downloads).size(), count, pageTimeoutMs);
            const QString path = downloads + u'/' + names[count - 1];
            QTRY_COMPARE_WITH_TIMEOUT(contentOf(path).size(), servedBytes(served).size(), pageTimeoutMs);
            QCOMPARE(contentOf(path), servedBytes(served));
        }
        QStringList both = names;
        both.sort();
        QCOMPARE(entriesOf(downloads), both);
    }

    void cutOffLeavesNothing()
    {
        DownloadsRun run;
        QTRY_VERIFY_WITH_TIMEOUT(run.ready(), pageTimeoutMs);
        const QString downloads = run.downloadFolder();
        clickOnPage(cutOff);
        // A whole download after it: once that is saved, the broken one has
        // long been given up.
        QTest::qWait(2000);
        clickOnPage(attachment);
        QTRY_COMPARE_WITH_TIMEOUT(contentOf(downloads + u"/report.txt"_s), servedBytes(u"report.txt"_s), pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(entriesOf(downloads), QStringList {u"report.txt"_s}, 10000);
        bool asked = false;
        for (const auto &[path, cookie] : run.server.requests())
            asked |= path == u"/download/cut.txt?cut";
        QVERIFY(asked);
    }

    void savedFromTheMenu_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QByteArrayList>("keys"); // Up from the top wraps to the last item
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // what the file holds
        QTest::newRow("Save link as…") << attachment << QByteArrayList {"Up", "Up", "Return"} << u"report.txt"_s
                                       << servedBytes(u"report.txt"_s);
        QTest::newRow("Save page…") << blank << QByteArrayList {"Up", "Return"} << u"downloads.mhtml"_s
                                    << QByteArray("a download");
    }

    void savedFromTheMenu()
    {
        QFETCH(QPoint, at);
        QFETCH(QByteArrayList, keys);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        DownloadsRun run;
        QTRY_VERIFY_WITH_TIMEOUT(run.ready(), pageTimeoutMs);
        const QString downloads = run.downloadFolder();
        clickOnPage(at, u"right"_s);
        QTest::qWait(1000); // the menu opens
        for (const QByteArray &key : keys) {
            QVERIFY(pressKey(run.app.process().processId(), key.constData()));
            QTest::qWait(150);
        }
        QTRY_COMPARE_WITH_TIMEOUT(entriesOf(downloads).size(), 1, pageTimeoutMs);
        // A page is saved whole (MHTML), named after its title.
        QCOMPARE(entriesOf(downloads), QStringList {name});
        QTRY_VERIFY_WITH_TIMEOUT(contentOf(downloads + u'/' + name).contains(content), pageTimeoutMs);
    }

    // Cancel in the snackbar, while the server holds back the second half:
    // the partial file goes.
    void cancelLeavesNothing()
    {
        DownloadsRun run;
        QTRY_VERIFY_WITH_TIMEOUT(run.ready(), pageTimeoutMs);
        const QString downloads = run.downloadFolder();
        clickOnPage(slow);
        QTRY_COMPARE_WITH_TIMEOUT(entriesOf(downloads).size(), 1, pageTimeoutMs);
        // Cancel is the last action of the snackbar, which is 600 px wide,
        // centred, 64 px high and 16 px above the window's bottom edge.
        const qint64 pid = run.app.process().processId();
        const QImage window = grabWindow(pid);
        QVERIFY(!window.isNull());
        // The snackbar shows over the page (its dark background, near its
        // bottom-left corner).
        QTRY_COMPARE_WITH_TIMEOUT(windowPixel(pid, window.width() / 2 - 294, 22), 0x323232ul, pageTimeoutMs);
        QVERIFY(clickButton(pid, 1, window.width() / 2 + 300 - 8 - 24, window.height() - 48));
        // Well before the server sends the rest.
        QTRY_COMPARE_WITH_TIMEOUT(entriesOf(downloads), QStringList(), 10000);
    }
};

QTEST_GUILESS_MAIN(TstPageDownloads)
#include "tst_pagedownloads.moc"
