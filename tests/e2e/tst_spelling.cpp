// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Spell checking in a page's field with the dictionary built with Halvorn,
// under a window manager: a misspelt word typed into a textarea is
// underlined, and the menu on it offers a suggestion first that replaces the
// word. Without a dictionary Halvorn says so once and the page still works.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

constexpr int appBarHeight = 56;

// The textarea of spelling.html, in the window's pixels.
const QRect field(20, appBarHeight + 20, 408, 88);

// The red of the spell checker's underline.
int underlinePixels(const QImage &window)
{
    int red = 0;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x) {
            const QRgb pixel = window.pixel(x, y);
            red += qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
        }
    return red;
}

QString fieldText()
{
    return evaluateOnPage(u"document.querySelector('textarea').value"_s).toString();
}

} // namespace

class TstSpelling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_windowManager.emplace();
        QVERIFY(m_windowManager->started());
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), pageTimeoutMs);
    }

    void cleanupTestCase() { m_windowManager.reset(); }

    void suggestionReplacesMisspeltWord()
    {
        PageRun run(u"spelling"_s, {devToolsEnvironment()});
        QProcess &app = run.app.process();
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"spelling"_s).size(), 1, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowProcess(), app.processId(), pageTimeoutMs);
        const unsigned long window = topLevelWindows(app.processId()).value(0);
        QVERIFY(window);
        QTest::qWait(1000);

        // The textarea has the keyboard from the start (autofocus).
        QVERIFY(keyboardType(u"speling "_s));
        QTRY_COMPARE_WITH_TIMEOUT(fieldText(), u"speling "_s, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(underlinePixels(grabWindow(app.processId())) > 10, pageTimeoutMs);

        // The menu on the word offers the spell checker's suggestions first,
        // the first with the keyboard: Hunspell's en_US suggests "spieling",
        // "spelling", "seeling".
        const QRect menu(field.left() + 60, field.top() + 30, 150, 30);
        const QImage before = grabWindow(app.processId());
        QVERIFY(pointerClick(window, field.left() + 40, field.top() + 20, 3));
        QTRY_VERIFY_WITH_TIMEOUT(grabWindow(app.processId()).copy(menu) != before.copy(menu), pageTimeoutMs);
        QTest::qWait(500);
        QVERIFY(keyboardPress(u"Down Return"_s));
        QTRY_COMPARE_WITH_TIMEOUT(fieldText(), u"spelling "_s, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(underlinePixels(grabWindow(app.processId())), 0, pageTimeoutMs);
    }

    void withoutDictionary()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        PageRun run(u"spelling"_s,
            {u"QTWEBENGINE_DICTIONARIES_PATH="_s + empty.path(), u"QT_MESSAGE_PATTERN=%{category}: %{message}"_s},
            QProcess::SeparateChannels);
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"spelling"_s).size(), 1, pageTimeoutMs);
        QVERIFY(run.app.closeWindowAndWait(pageTimeoutMs));
        const QByteArray errors = run.app.process().readAllStandardError();
        QCOMPARE(errors.count("halvorn.browsing: No en-US spelling dictionary for the engine was found: pages are "
                              "not spell checked.\n"),
            1);
    }

private:
    std::optional<WindowManager> m_windowManager;
};

QTEST_GUILESS_MAIN(TstSpelling)
#include "tst_spelling.moc"
