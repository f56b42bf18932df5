// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "support/cmakerun.h"

#include <QTemporaryDir>
#include <QTest>

// The application id is checked when Halvorn is configured: only a
// reverse-DNS name that may name a desktop file gets through, and a refusal
// names the variable and what is wrong with the value.
class TstAppId : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the two by name: the _data function fills the table, and checksTheId() then
    // runs once for each of its rows.
    void checksTheId_data();
    void checksTheId();
    void configureStopsOnABadId();
};

void TstAppId::checksTheId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("complaint"); // empty: accepted

    // The literals are read as UTF-8, which the non-ASCII row depends on.
    const auto row = [](const char *name, const char *id, const char *complaint) {
        QTest::newRow(name) << QString::fromUtf8(id) << QString::fromUtf8(complaint);
    };
    row("default", "org.halvorn.Halvorn", "");
    row("two elements", "org.Halvorn", "");
    row("dash and underscore", "com.my-company.Service_App", "");
    row("digit inside an element", "org.example2.App3", "");

    // From here on the third column is a fragment of the expected message, matched with
    // contains(), so the words around it can change without touching the rows.
    row("empty", "", "it is empty");
    row("one element", "Halvorn", "at least two elements");
    row("leading dot", ".org.example.App", "must not be empty");
    row("trailing dot", "org.example.App.", "must not be empty");
    row("double dot", "org..App", "must not be empty");
    row("first element starts with a digit", "1org.example.App", "must not begin with a digit");
    row("later element starts with a digit", "org.example.3d", "must not begin with a digit");
    row("space", "org.example.My App", "may only contain");
    row("slash", "org.example/App", "may only contain");
    row("semicolon", "org.example;App", "may only contain");
    row("non-ASCII", "org.exämple.App", "may only contain");
    row("desktop suffix", "org.example.App.desktop", "must not end in .desktop");
    // "org." is 4 characters and the 252 that follow make 256, one more than the 255 named in the
    // message. The characters and elements are otherwise acceptable, so length is the one thing
    // left to refuse.
    QTest::newRow("256 characters") << QStringLiteral("org.") + QString(252, u'a') << QStringLiteral("longer than 255");
}

void TstAppId::checksTheId()
{
    QFETCH(QString, id);
    QFETCH(QString, complaint);

    // With -P CMake runs the script alone and configures no project. The -D has to stand before
    // the -P, or the script would not see the variable.
    const halvorn::testing::CMakeRun cmake = halvorn::testing::runCMake(
        {QStringLiteral("-DHALVORN_APP_ID=") + id, QStringLiteral("-P"), QStringLiteral(APP_ID_SCRIPT)}, 60000);
    const QString &output = cmake.errors;
    if (complaint.isEmpty()) {
        QCOMPARE(cmake.exitCode, 0);
        // An accepted id must also leave the error output empty, so a mere warning fails the row.
        QCOMPARE(output, QString());
    } else {
        QVERIFY2(cmake.exitCode > 0, qPrintable(id));
        // The value has to be quoted back exactly as given; for the empty row the expected text is
        // HALVORN_APP_ID="".
        QVERIFY2(output.contains(QStringLiteral("HALVORN_APP_ID=\"") + id + u'"'), qPrintable(output));
        QVERIFY2(output.contains(complaint), qPrintable(output));
    }
}

// Shows that configuring the project itself runs the check, which running the script alone cannot
// prove. The build directory is temporary, so the source tree gets no build files.
void TstAppId::configureStopsOnABadId()
{
    QTemporaryDir build;
    QVERIFY(build.isValid());
    const halvorn::testing::CMakeRun cmake
        = halvorn::testing::runCMake({QStringLiteral("-S"), QStringLiteral(SOURCE_DIR), QStringLiteral("-B"),
                                         build.path(), QStringLiteral("-DHALVORN_APP_ID=Halvorn")},
            120000);
    const QString &output = cmake.errors;
    QVERIFY(cmake.exitCode > 0);
    QVERIFY2(output.contains(QStringLiteral("HALVORN_APP_ID=\"Halvorn\": it needs at least two elements")),
        qPrintable(output));
}

QTEST_GUILESS_MAIN(TstAppId)
#include "tst_appid.moc"
