// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "support/cmakerun.h"

#include <QTemporaryDir>
#include <QTest>

// The start page is checked when Halvorn is configured: only an https
// address of a site's root gets through, and a refusal names the variable
// and what is wrong with the value.
class TstStartPageUrl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksTheAddress_data();
    void checksTheAddress();
    void configureStopsOnABadAddress();
};

void TstStartPageUrl::checksTheAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("complaint"); // empty: accepted

    const auto row = [](const char *name, const char *url, const char *complaint) {
        QTest::newRow(name) << QString::fromUtf8(url) << QString::fromUtf8(complaint);
    };
    row("host", "https://example.com", "");
    row("host and root path", "https://example.com/", "");
    row("port", "https://example.com:8443", "");
    row("subdomain with dash", "https://app-1.example.co.uk", "");
    row("IPv4", "https://127.0.0.1:47443", "");
    row("IPv6", "https://[::1]:8443/", "");
    row("upper-case scheme", "HTTPS://example.com", "");
    row("ACE form of an international name", "https://xn--bcher-kva.de", "");

    row("empty", "", "it is empty");
    row("http", "http://example.com", "must start with https://");
    row("no scheme", "example.com", "must start with https://");
    row("other scheme", "wss://example.com", "must start with https://");
    row("user", "https://user@example.com", "must not carry user information");
    row("user and password", "https://user:secret@example.com", "must not carry user information");
    row("path", "https://example.com/app", "no path other than \"/\"");
    row("double slash path", "https://example.com//", "no path other than \"/\"");
    row("query", "https://example.com?x=1", "must not have a query");
    row("query after root", "https://example.com/?x=1", "must not have a query");
    row("fragment", "https://example.com/#top", "must not have a fragment");
    row("no host", "https://", "has no host");
    row("no host but port", "https://:443", "is not a plain host name");
    row("non-ASCII host", "https://bücher.de", "is not a plain host name");
    row("underscore host", "https://my_host.example", "is not a plain host name");
    row("empty label", "https://example..com", "is not a plain host name");
    row("port not a number", "https://example.com:https", "is not a number");
    row("port zero", "https://example.com:0", "out of range");
    row("port leading zero", "https://example.com:0443", "out of range");
    row("port too large", "https://example.com:65536", "out of range");
    row("space", "https://exa mple.com", "white space or a backslash");
    row("backslash", "https://example.com\\evil.com", "white space or a backslash");
}

void TstStartPageUrl::checksTheAddress()
{
    QFETCH(QString, url);
    QFETCH(QString, complaint);

    const halvorn::testing::CMakeRun cmake = halvorn::testing::runCMake(
        {QStringLiteral("-DHALVORN_START_PAGE_URL=") + url, QStringLiteral("-P"), QStringLiteral(START_PAGE_SCRIPT)},
        60000);
    const QString &output = cmake.errors;
    if (complaint.isEmpty()) {
        QCOMPARE(cmake.exitCode, 0);
        QCOMPARE(output, QString());
    } else {
        QVERIFY2(cmake.exitCode > 0, qPrintable(url));
        QVERIFY2(output.contains(QStringLiteral("HALVORN_START_PAGE_URL=\"") + url + u'"'), qPrintable(output));
        QVERIFY2(output.contains(complaint), qPrintable(output));
    }
}

void TstStartPageUrl::configureStopsOnABadAddress()
{
    QTemporaryDir build;
    QVERIFY(build.isValid());
    const halvorn::testing::CMakeRun cmake = halvorn::testing::runCMake(
        {QStringLiteral("-S"), QStringLiteral(SOURCE_DIR), QStringLiteral("-B"), build.path(),
            QStringLiteral("-DHALVORN_START_PAGE_URL=https://example.com/login")},
        120000);
    const QString &output = cmake.errors;
    QVERIFY(cmake.exitCode > 0);
    QVERIFY2(output.contains(QStringLiteral("HALVORN_START_PAGE_URL=\"https://example.com/login\": it must be a "
                                            "site's root")),
        qPrintable(output));
}

QTEST_GUILESS_MAIN(TstStartPageUrl)
#include "tst_startpageurl.moc"
