// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "screen/startrequest.h"
#include "screen/webviewsettings.h"

#include <QTest>

#include <stdexcept>

using namespace halvorn;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(halvorn::WebViewSettings)

class TstWebViewSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordHoldsExactlyTheseEntriesInOrder_data();
    void recordHoldsExactlyTheseEntriesInOrder();
    void recordHasNoOtherEntries();
    void eachKeyCarriesItsOwnMemberBothWays_data();
    void eachKeyCarriesItsOwnMemberBothWays();
    void aRecordLackingKeysKeepsTheirDefaults();
    void refusesUnknownAndIllTypedEntries_data();
    void refusesUnknownAndIllTypedEntries();
    void startRequestCarriesOnlyTheStartPage();
};

void TstWebViewSettings::recordHoldsExactlyTheseEntriesInOrder_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    const QStringList emptyList;
    const QList<std::pair<const char *, QVariant>> expected {
        {"useShouldOverrideUrlLoading", false},
        {"useOnLoadResource", false},
        {"useOnDownloadStart", false},
        {"clearCache", false},
        {"userAgent", QString()},
        {"applicationNameForUserAgent", QString()},
        {"javaScriptEnabled", true},
        {"javaScriptCanOpenWindowsAutomatically", false},
        {"mediaPlaybackRequiresUserGesture", true},
        {"verticalScrollBarEnabled", true},
        {"horizontalScrollBarEnabled", true},
        {"resourceCustomSchemes", emptyList},
        {"contentBlockers", emptyList},
        {"preferredContentMode", 0},
        {"useShouldInterceptAjaxRequest", false},
        {"useShouldInterceptFetchRequest", false},
        {"incognito", false},
        {"cacheEnabled", true},
        {"transparentBackground", false},
        {"disableVerticalScroll", false},
        {"disableHorizontalScroll", false},
        {"disableContextMenu", false},
        {"supportZoom", true},
        {"allowFileAccessFromFileURLs", false},
        {"allowUniversalAccessFromFileURLs", false},
    };
    for (int i = 0; i < expected.size(); ++i)
        QTest::newRow(expected[i].first) << i << QString::fromLatin1(expected[i].first) << expected[i].second;
}

void TstWebViewSettings::recordHoldsExactlyTheseEntriesInOrder()
{
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    const SettingsRecord record = WebViewSettings {}.toRecord();
    QVERIFY(position < record.size());
    QCOMPARE(record[position].first, key);
    // The type matters as much as the value: "" is not absent, [] is not
    // absent, 0 is an integer and not a name.
    QCOMPARE(record[position].second.metaType(), value.metaType());
    QCOMPARE(record[position].second, value);
}

void TstWebViewSettings::recordHasNoOtherEntries()
{
    const SettingsRecord record = WebViewSettings {}.toRecord();
    QCOMPARE(record.size(), 25);
    QStringList keys;
    for (const auto &entry : record)
        keys << entry.first;
    keys.removeDuplicates();
    QCOMPARE(keys.size(), record.size());
}

// Settings with one member off its default: the record differs from the
// defaults' in that member's key alone, and reads back as the same settings.
void TstWebViewSettings::eachKeyCarriesItsOwnMemberBothWays_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<WebViewSettings>("settings");

    const auto row = [](const char *key, const WebViewSettings &settings) {
        QTest::newRow(key) << QString::fromLatin1(key) << settings;
    };
    row("useShouldOverrideUrlLoading", {.useShouldOverrideUrlLoading = true});
    row("useOnLoadResource", {.useOnLoadResource = true});
    row("useOnDownloadStart", {.useOnDownloadStart = true});
    row("clearCache", {.clearCache = true});
    row("userAgent", {.userAgent = u"Agent/1"_s});
    row("applicationNameForUserAgent", {.applicationNameForUserAgent = u"Name/2"_s});
    row("javaScriptEnabled", {.javaScriptEnabled = false});
    row("javaScriptCanOpenWindowsAutomatically", {.javaScriptCanOpenWindowsAutomatically = true});
    row("mediaPlaybackRequiresUserGesture", {.mediaPlaybackRequiresUserGesture = false});
    row("verticalScrollBarEnabled", {.verticalScrollBarEnabled = false});
    row("horizontalScrollBarEnabled", {.horizontalScrollBarEnabled = false});
    row("resourceCustomSchemes", {.resourceCustomSchemes = {u"app"_s, u"res"_s}});
    row("contentBlockers", {.contentBlockers = {u"ads"_s}});
    row("preferredContentMode", {.preferredContentMode = 2});
    row("useShouldInterceptAjaxRequest", {.useShouldInterceptAjaxRequest = true});
    row("useShouldInterceptFetchRequest", {.useShouldInterceptFetchRequest = true});
    row("incognito", {.incognito = true});
    row("cacheEnabled", {.cacheEnabled = false});
    row("transparentBackground", {.transparentBackground = true});
    row("disableVerticalScroll", {.disableVerticalScroll = true});
    row("disableHorizontalScroll", {.disableHorizontalScroll = true});
    row("disableContextMenu", {.disableContextMenu = true});
    row("supportZoom", {.supportZoom = false});
    row("allowFileAccessFromFileURLs", {.allowFileAccessFromFileURLs = true});
    row("allowUniversalAccessFromFileURLs", {.allowUniversalAccessFromFileURLs = true});
}

void TstWebViewSettings::eachKeyCarriesItsOwnMemberBothWays()
{
    QFETCH(QString, key);
    QFETCH(WebViewSettings, settings);

    const SettingsRecord defaults = WebViewSettings {}.toRecord();
    const SettingsRecord record = settings.toRecord();
    QCOMPARE(record.size(), defaults.size());
    QStringList changed;
    for (qsizetype i = 0; i < record.size(); ++i) {
        QCOMPARE(record[i].first, defaults[i].first);
        QCOMPARE(record[i].second.metaType(), defaults[i].second.metaType());
        if (record[i].second != defaults[i].second)
            changed << record[i].first;
    }
    QCOMPARE(changed, QStringList {key});
    QVERIFY(WebViewSettings::fromRecord(record) == settings);
}

void TstWebViewSettings::aRecordLackingKeysKeepsTheirDefaults()
{
    QVERIFY(WebViewSettings::fromRecord({}) == WebViewSettings {});
    const WebViewSettings settings = WebViewSettings::fromRecord({{u"userAgent"_s, u"Agent/1"_s}});
    QVERIFY(settings == WebViewSettings {.userAgent = u"Agent/1"_s});
}

void TstWebViewSettings::refusesUnknownAndIllTypedEntries_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("unknown key") << u"pinchToZoom"_s << QVariant(true);
    QTest::newRow("key in another case") << u"UserAgent"_s << QVariant(u"Agent/1"_s);
    QTest::newRow("empty key") << QString() << QVariant(true);
    QTest::newRow("switch as a number") << u"incognito"_s << QVariant(1);
    QTest::newRow("switch as text") << u"javaScriptEnabled"_s << QVariant(u"true"_s);
    QTest::newRow("text as a number") << u"userAgent"_s << QVariant(7);
    QTest::newRow("text as nothing") << u"applicationNameForUserAgent"_s << QVariant();
    QTest::newRow("list as one text") << u"contentBlockers"_s << QVariant(u"ads"_s);
    QTest::newRow("number as a switch") << u"preferredContentMode"_s << QVariant(false);
    QTest::newRow("number as text") << u"preferredContentMode"_s << QVariant(u"0"_s);
}

void TstWebViewSettings::refusesUnknownAndIllTypedEntries()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    SettingsRecord record = WebViewSettings {}.toRecord();
    QVERIFY(WebViewSettings::fromRecord(record) == WebViewSettings {});
    record.append({key, value});
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, WebViewSettings::fromRecord(record));
}

void TstWebViewSettings::startRequestCarriesOnlyTheStartPage()
{
    const StartRequest request = StartRequest::forStartPage();
    QCOMPARE(request.url, QUrl(QStringLiteral(HALVORN_TEST_START_PAGE)));
    QCOMPARE(request.url, startPageUrl());
    // Nothing but the address: a start request is an address and no more.
    static_assert(sizeof(StartRequest) == sizeof(QUrl));
}

QTEST_GUILESS_MAIN(TstWebViewSettings)
#include "tst_webviewsettings.moc"
