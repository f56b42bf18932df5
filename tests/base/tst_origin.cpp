// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/origin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using namespace halvorn;

namespace {

struct OriginCase
{
    const char *name;
    const char *origin;
    bool sameOrigin;
};

const char *const startPage = "https://app.halvorn.test";

// Origins as an engine or an attacker might write them, against the start
// page https://app.halvorn.test.
const OriginCase originCases[] = {
    {"as the engine reports it", "https://app.halvorn.test/", true},
    {"without trailing slash", "https://app.halvorn.test", true},
    {"with a path", "https://app.halvorn.test/some/page?q=1#top", true},
    {"upper case", "HTTPS://APP.Halvorn.TEST/", true},
    {"explicit default port", "https://app.halvorn.test:443/", true},
    {"empty port", "https://app.halvorn.test:/", true},
    {"leading-zero port", "https://app.halvorn.test:0443/", true},
    {"user before start host", "https://evil@app.halvorn.test/", true},
    {"start host as user", "https://app.halvorn.test@evil.test/", false},
    {"start host and port as user", "https://app.halvorn.test:443@evil.test/", false},
    {"other scheme", "http://app.halvorn.test/", false},
    {"secure websocket", "wss://app.halvorn.test/", false},
    {"other port", "https://app.halvorn.test:8443/", false},
    {"subdomain", "https://sub.app.halvorn.test/", false},
    {"parent domain", "https://halvorn.test/", false},
    {"prefix lookalike", "https://app.halvorn.test.evil.test/", false},
    {"suffix lookalike", "https://evilapp.halvorn.test/", false},
    {"dash lookalike", "https://app-halvorn.test/", false},
    {"trailing dot", "https://app.halvorn.test./", false},
    {"percent-encoded dot", "https://app%2Ehalvorn.test/", false},
    {"percent-encoded letter", "https://%61pp.halvorn.test/", false},
    {"fullwidth letter", "https://\xef\xbd\x81pp.halvorn.test/", false},
    {"Cyrillic homoglyph", "https://\xd0\xb0pp.halvorn.test/", false},
    {"punycode of homoglyph", "https://xn--pp-8cd.halvorn.test/", false},
    {"backslash before user", "https://evil.test\\@app.halvorn.test/", false},
    {"backslash as path", "https://app.halvorn.test\\evil/", false},
    {"tab inside", "https://app.halvorn.\ttest/", false},
    {"leading space", " https://app.halvorn.test/", false},
    {"no slashes", "https:app.halvorn.test", false},
    {"three slashes", "https:///app.halvorn.test", false},
    {"scheme-relative", "//app.halvorn.test", false},
    {"host only", "app.halvorn.test", false},
    {"null", "null", false},
    {"empty", "", false},
    {"data", "data:text/html,<p>hi</p>", false},
    {"file", "file:///etc/passwd", false},
    {"file with start host", "file://app.halvorn.test/", false},
    {"about blank", "about:blank", false},
    {"blob of start page", "blob:https://app.halvorn.test/6c8f1a9e", false},
    {"blob of other page", "blob:https://evil.test/6c8f1a9e", false},
    {"javascript", "javascript:alert(1)", false},
    {"IPv4", "https://127.0.0.1/", false},
    {"IPv6", "https://[::1]/", false},
};

struct LiteralHostCase
{
    const char *name;
    const char *origin;
    const char *startPage;
    bool sameOrigin;
};

const LiteralHostCase literalHostCases[] = {
    {"IPv4 same", "https://127.0.0.1:47443/", "https://127.0.0.1:47443", true},
    {"IPv4 other port", "https://127.0.0.1:47444/", "https://127.0.0.1:47443", false},
    {"IPv4 other address", "https://127.0.0.2:47443/", "https://127.0.0.1:47443", false},
    {"IPv4 as localhost", "https://localhost:47443/", "https://127.0.0.1:47443", false},
    {"IPv4 short form", "https://127.1:47443/", "https://127.0.0.1:47443", true},
    {"IPv4 hex form", "https://0x7f.0.0.1:47443/", "https://127.0.0.1:47443", true},
    {"IPv6 same", "https://[::1]/", "https://[::1]", true},
    {"IPv6 long form", "https://[0:0:0:0:0:0:0:1]:443/", "https://[::1]/", true},
    {"IPv6 other", "https://[::2]/", "https://[::1]", false},
    {"IPv6 mapped IPv4", "https://[::ffff:127.0.0.1]/", "https://127.0.0.1", false},
};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The URL standard's verdict for each pair, from Node's URL.
QList<bool> standardVerdicts(const QList<std::pair<QString, QString>> &pairs)
{
    QByteArray input;
    for (const auto &[origin, start] : pairs)
        input += QJsonDocument(QJsonArray {origin, start}).toJson(QJsonDocument::Compact) + '\n';
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral(WHATWG_ORIGIN_SCRIPT)});
    if (!node.waitForStarted())
        qFatal("node is needed for the URL-standard check");
    node.write(input);
    node.closeWriteChannel();
    node.waitForFinished(60000);
    const QList<QByteArray> lines = node.readAllStandardOutput().split('\n');
    QList<bool> verdicts;
    for (const QByteArray &line : lines)
        if (!line.isEmpty())
            verdicts << (line == "1");
    return verdicts;
}

// Variants of the start page's origin that differ in one place: a character
// inserted, replaced or deleted, from an alphabet of the characters that URL
// parsers treat specially. Seeded, so every run checks the same set.
QList<QString> generatedVariants(const QString &base, int count)
{
    const QStringList alphabet {
        QStringLiteral("."),
        QStringLiteral("@"),
        QStringLiteral(":"),
        QStringLiteral("/"),
        QStringLiteral("\\"),
        QStringLiteral("%2e"),
        QStringLiteral("%2E"),
        QStringLiteral("%40"),
        QStringLiteral("%00"),
        QStringLiteral("#"),
        QStringLiteral("?"),
        QStringLiteral("["),
        QStringLiteral("]"),
        QStringLiteral("0"),
        QStringLiteral("443"),
        QStringLiteral(":443"),
        QStringLiteral("\t"),
        QStringLiteral("\n"),
        QStringLiteral(" "),
        QStringLiteral("A"),
        QStringLiteral("xn--"),
        QStringLiteral("-"),
        QStringLiteral("\u00e0"),
        QStringLiteral("\u0430"),
        QStringLiteral("\uff41"),
        QStringLiteral("\u00df"),
        QStringLiteral("\u200b"),
        QStringLiteral("\u3002"),
        QStringLiteral("%"),
        QStringLiteral("s"),
        QStringLiteral("evil@"),
        QStringLiteral("@evil"),
    };
    QRandomGenerator random(20261215);
    QList<QString> variants;
    for (int i = 0; i < count; ++i) {
        QString variant = base;
        const int edits = 1 + int(random.bounded(3));
        for (int e = 0; e < edits; ++e) {
            const int at = int(random.bounded(variant.size() + 1));
            const QString &piece = alphabet[int(random.bounded(alphabet.size()))];
            switch (random.bounded(3)) {
            case 0:
                variant.insert(at, piece);
                break;
            case 1:
                variant.replace(qMin(at, variant.size() - 1), 1, piece);
                break;
            default:
                variant.remove(qMin(at, variant.size() - 1), 1);
            }
        }
        variants << variant;
    }
    return variants;
}

} // namespace

class TstOrigin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparesTupleOrigins_data();
    void comparesTupleOrigins();
    void neverGrantsWhatTheUrlStandardDenies();
};

void TstOrigin::comparesTupleOrigins_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("sameOrigin");
    for (const OriginCase &c : originCases)
        QTest::newRow(c.name) << text(c.origin) << text(startPage) << c.sameOrigin;
    for (const LiteralHostCase &c : literalHostCases)
        QTest::newRow(c.name) << text(c.origin) << text(c.startPage) << c.sameOrigin;
}

void TstOrigin::comparesTupleOrigins()
{
    QFETCH(QString, origin);
    QFETCH(QString, start);
    QFETCH(bool, sameOrigin);
    QCOMPARE(isSameOrigin(origin, QUrl(start)), sameOrigin);
}

void TstOrigin::neverGrantsWhatTheUrlStandardDenies()
{
    QList<std::pair<QString, QString>> pairs;
    for (const OriginCase &c : originCases)
        pairs.append({text(c.origin), text(startPage)});
    for (const LiteralHostCase &c : literalHostCases)
        pairs.append({text(c.origin), text(c.startPage)});
    for (const char *start : {"https://app.halvorn.test", "https://127.0.0.1:47443", "https://[::1]"}) {
        for (const QString &variant : generatedVariants(text(start) + u'/', 1500))
            pairs.append({variant, text(start)});
    }

    const QList<bool> standard = standardVerdicts(pairs);
    QCOMPARE(standard.size(), pairs.size());
    int agreedGrants = 0;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const bool ours = isSameOrigin(pairs[i].first, QUrl(pairs[i].second));
        QVERIFY2(!ours || standard[i],
            qPrintable(
                QStringLiteral("granted %1 for %2, the URL standard denies it").arg(pairs[i].first, pairs[i].second)));
        agreedGrants += ours && standard[i];
    }
    // The generated set must exercise grants too, or it proves nothing.
    QVERIFY2(agreedGrants > 50, qPrintable(QString::number(agreedGrants)));
}

QTEST_GUILESS_MAIN(TstOrigin)
#include "tst_origin.moc"
