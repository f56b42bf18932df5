// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "screen/startrequest.h"
#include "screen/webviewsettings.h"

#include <QTest>

using namespace halvorn;

class TestWebViewSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordHoldsExactlyTheseEntriesInOrder_data();
    void recordHoldsExactlyTheseEntriesInOrder();
    void recordHasNoOtherEntries();
    void startRequestCarriesOnlyTheStartPage();
};

void TestWebViewSettings::recordHoldsExactlyTheseEntriesInOrder_data()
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

void TestWebViewSettings::recordHoldsExactlyTheseEntriesInOrder()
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

void TestWebViewSettings::recordHasNoOtherEntries()
{
    const SettingsRecord record = WebViewSettings {}.toRecord();
    QCOMPARE(record.size(), 25);
    QStringList keys;
    for (const auto &entry : record)
        keys << entry.first;
    keys.removeDuplicates();
    QCOMPARE(keys.size(), record.size());
}

void TestWebViewSettings::startRequestCarriesOnlyTheStartPage()
{
    const StartRequest request = StartRequest::forStartPage();
    QCOMPARE(request.url, QUrl(QStringLiteral(HALVORN_TEST_START_PAGE)));
    QCOMPARE(request.url, startPageUrl());
    // Nothing but the address: a start request is an address and no more.
    static_assert(sizeof(StartRequest) == sizeof(QUrl));
}

QTEST_GUILESS_MAIN(TestWebViewSettings)
#include "tst_webviewsettings.moc"
