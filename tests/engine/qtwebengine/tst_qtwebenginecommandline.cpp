// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Halvorn's switches for the engine, with and without the user's own.

#include "engine/qtwebengine/qtwebenginecommandline.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

// Checks how the engine's switches are built from three inputs to engineCommandLine: the user's
// flags, their absence, and whether sites are kept apart. Qt Test runs the test function once for
// each row of its data function, and each run compares both results, the argument list and the
// optional flags text. In these rows the switches land in one place only: in the arguments when
// the user has no variable, otherwise in the flags text behind the user's own.
class TstQtWebEngineCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "unset" stands for a variable that is not set, in `userFlags` as in
    // `chromiumFlags` (which then stays as the user left it).
    void switchesGoWhereTheEngineReadsThem_data()
    {
        // QFETCH finds a column by name and type, so a change here must be made in the test
        // function too.
        QTest::addColumn<QString>("userFlags");
        QTest::addColumn<bool>("sitesApart");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("chromiumFlags");

        // Whole strings are compared, so the order of the switches counts as well as their
        // presence.
        const QString halvorns
            = u"--no-unsandboxed-zygote --site-per-process --disable-features=SpareRendererForSitePerProcess"_s;
        QTest::newRow("no variable: the arguments")
            << u"unset"_s << true << u"--webEngineArgs "_s + halvorns << u"unset"_s;
        QTest::newRow("the user's flags first, then Halvorn's")
            << u"--use-fake-device-for-media-stream --js-flags=--expose-gc"_s << true << QString()
            << u"--use-fake-device-for-media-stream --js-flags=--expose-gc "_s + halvorns;
        // Set but empty differs from "unset": the switches go to the flags, with no space in
        // front.
        QTest::newRow("an empty variable still replaces the arguments") << QString() << true << QString() << halvorns;
        // The three spaces inside survive, while the two at the end become the single one before
        // the first added switch.
        QTest::newRow("the user's text kept, its ends trimmed")
            << u"  --a   --b "_s << true << QString() << u"--a   --b "_s + halvorns;
        QTest::newRow("a switch the user gave is not given twice")
            << u"--site-per-process"_s << true << QString()
            << u"--site-per-process --no-unsandboxed-zygote "
               u"--disable-features=SpareRendererForSitePerProcess"_s;
        // Only a whole switch counts as given, not one that merely begins with the same text.
        QTest::newRow("a longer switch is not the user's")
            << u"--site-per-process-x"_s << true << QString() << u"--site-per-process-x "_s + halvorns;
        QTest::newRow("isolation turned off by the user stays off, with its spare renderer")
            << u"--disable-site-isolation-trials"_s << true << QString()
            << u"--disable-site-isolation-trials --no-unsandboxed-zygote"_s;
        // The engine would take only the last list.
        QTest::newRow("the feature joins the user's last list of features to turn off")
            << u"--disable-features=A --x --disable-features=B,C --y"_s << true << QString()
            << u"--disable-features=A --x --disable-features=B,C,SpareRendererForSitePerProcess --y "
               u"--no-unsandboxed-zygote --site-per-process"_s;
        // No comma precedes the feature when the list was empty.
        QTest::newRow("an empty list takes the feature alone")
            << u"--disable-features="_s << true << QString()
            << u"--disable-features=SpareRendererForSitePerProcess --no-unsandboxed-zygote --site-per-process"_s;
        QTest::newRow("a spare renderer the user asked for stays")
            << u"--enable-features=X,SpareRendererForSitePerProcess"_s << true << QString()
            << u"--enable-features=X,SpareRendererForSitePerProcess --no-unsandboxed-zygote --site-per-process"_s;
        QTest::newRow("a feature the user turned off is not named twice")
            << u"--disable-features=SpareRendererForSitePerProcess"_s << true << QString()
            << u"--disable-features=SpareRendererForSitePerProcess --no-unsandboxed-zygote --site-per-process"_s;
        // For an assistive technology that reads no frame run apart.
        QTest::newRow("sites together: no variable")
            << u"unset"_s << false << u"--webEngineArgs --no-unsandboxed-zygote"_s << u"unset"_s;
        QTest::newRow("sites together: the user's flags")
            << u"--js-flags=--expose-gc"_s << false << QString() << u"--js-flags=--expose-gc --no-unsandboxed-zygote"_s;
        // The user's switch stays although sitesApart is false, but the spare renderer is not
        // turned off for it.
        QTest::newRow("sites together, unless the user asked for them apart")
            << u"--site-per-process"_s << false << QString() << u"--site-per-process --no-unsandboxed-zygote"_s;
    }

    void switchesGoWhereTheEngineReadsThem()
    {
        QFETCH(QString, userFlags);
        QFETCH(bool, sitesApart);
        QFETCH(QString, arguments);
        QFETCH(QString, chromiumFlags);

        // An empty userFlags still makes an optional with a value; only the word "unset" becomes
        // nullopt.
        const EngineCommandLine commandLine
            = engineCommandLine(userFlags == u"unset" ? std::nullopt : std::optional(userFlags.toUtf8()), sitesApart);
        // An empty list joins to an empty string, which equals the QString() in the rows.
        QCOMPARE(QString::fromUtf8(commandLine.arguments.join(' ')), arguments);
        // Missing flags are turned back into "unset", so they cannot pass for flags that are
        // present but empty.
        QCOMPARE(commandLine.chromiumFlags ? QString::fromUtf8(*commandLine.chromiumFlags) : u"unset"_s, chromiumFlags);
    }
};

QTEST_GUILESS_MAIN(TstQtWebEngineCommandLine)
#include "tst_qtwebenginecommandline.moc"
