// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/spelling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

// The folders of a build tree and an installation, under one scratch root:
// build/ (an executable's folder), prefix/bin (the installed executable's),
// qt/ (Qt's data folder) and custom/ (a folder the environment may name).
class TstSpellingDictionary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folder_data()
    {
        QTest::addColumn<QStringList>("dictionaries"); // where an en-US.bdic lies, under the root
        QTest::addColumn<QString>("applicationFolder");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("found"); // empty: none
        QTest::addColumn<bool>("tellEngine");

        const QString beside = u"build/qtwebengine_dictionaries"_s;
        const QString installed = u"prefix/share/halvorn/qtwebengine_dictionaries"_s;
        const QString qtData = u"qt/qtwebengine_dictionaries"_s;

        // The engine is told the folder found: a distribution's engine may
        // look elsewhere by itself.
        QTest::newRow("a build tree: beside the executable")
            << QStringList {beside} << u"build"_s << QString() << beside << true;
        QTest::newRow("installed: share/halvorn")
            << QStringList {installed} << u"prefix/bin"_s << QString() << installed << true;
        QTest::newRow("Qt's data folder") << QStringList {qtData} << u"prefix/bin"_s << QString() << qtData << true;
        QTest::newRow("Qt's data folder before Halvorn's")
            << QStringList {qtData, installed} << u"prefix/bin"_s << QString() << qtData << true;
        QTest::newRow("nowhere") << QStringList {} << u"prefix/bin"_s << QString() << QString() << false;
        // With a folder in the environment the engine looks nowhere else.
        QTest::newRow("the environment's folder")
            << QStringList {u"custom"_s, installed} << u"prefix/bin"_s << u"custom"_s << u"custom"_s << false;
        QTest::newRow("the environment's folder without it, though installed")
            << QStringList {installed} << u"prefix/bin"_s << u"custom"_s << QString() << false;
    }

    void folder()
    {
        QFETCH(QStringList, dictionaries);
        QFETCH(QString, applicationFolder);
        QFETCH(QString, environment);
        QFETCH(QString, found);
        QFETCH(bool, tellEngine);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        for (const QString &folder : dictionaries) {
            QVERIFY(dir.mkpath(folder));
            QFile file(dir.filePath(folder + u"/en-US.bdic"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A dictionary of another language counts for nothing.
        QVERIFY(dir.mkpath(u"build/qtwebengine_dictionaries"_s));
        QFile other(dir.filePath(u"build/qtwebengine_dictionaries/de-DE.bdic"_s));
        QVERIFY(other.open(QIODevice::WriteOnly));
        QVERIFY(dir.mkpath(u"prefix/bin"_s));

        const auto result = spellingDictionaryFolder(u"en-US"_s, dir.filePath(applicationFolder), dir.filePath(u"qt"_s),
            environment.isEmpty() ? QString() : dir.filePath(environment));
        if (found.isEmpty()) {
            QVERIFY2(!result, qPrintable(result ? result->path : QString()));
            return;
        }
        QVERIFY(result);
        QCOMPARE(result->path, dir.filePath(found));
        QCOMPARE(result->tellEngine, tellEngine);
    }

    // Unknown folders are not the working folder.
    void noFoldersKnown()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(u"qtwebengine_dictionaries"_s));
        QFile file(root.filePath(u"qtwebengine_dictionaries/en-US.bdic"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root.path()));
        const auto result = spellingDictionaryFolder(u"en-US"_s, QString(), QString(), QString());
        QDir::setCurrent(before);
        QVERIFY(!result);
    }
};

QTEST_GUILESS_MAIN(TstSpellingDictionary)
#include "tst_spellingdictionary.moc"
