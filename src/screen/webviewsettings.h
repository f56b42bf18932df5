// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <variant>

namespace halvorn {

// Settings as they reach the engine: an ordered list of key/value pairs.
using SettingsRecord = QList<std::pair<QString, QVariant>>;

// How the web view behaves. The defaults are Halvorn's choices; the record
// that toRecord() produces is exactly what the web view implementation gets.
struct WebViewSettings
{
    bool useShouldOverrideUrlLoading = false;
    bool useOnLoadResource = false;
    bool useOnDownloadStart = false;
    bool clearCache = false;
    QString userAgent {};
    QString applicationNameForUserAgent {};
    bool javaScriptEnabled = true;
    bool javaScriptCanOpenWindowsAutomatically = false;
    bool mediaPlaybackRequiresUserGesture = true;
    bool verticalScrollBarEnabled = true;
    bool horizontalScrollBarEnabled = true;
    QStringList resourceCustomSchemes {};
    QStringList contentBlockers {};
    int preferredContentMode = 0; // 0 recommended, 1 mobile, 2 desktop
    bool useShouldInterceptAjaxRequest = false;
    bool useShouldInterceptFetchRequest = false;
    bool incognito = false;
    bool cacheEnabled = true;
    bool transparentBackground = false;
    bool disableVerticalScroll = false;
    bool disableHorizontalScroll = false;
    bool disableContextMenu = false;
    bool supportZoom = true;
    bool allowFileAccessFromFileURLs = false;
    bool allowUniversalAccessFromFileURLs = false;

    // A member as the record's table of keys names it.
    using Member = std::variant<bool WebViewSettings::*, int WebViewSettings::*, QString WebViewSettings::*,
        QStringList WebViewSettings::*>;

    SettingsRecord toRecord() const;
    // The settings that `record` holds; a key it lacks keeps its default.
    // Throws std::invalid_argument for a key that is not one of these, or a
    // value of another type than its member's.
    static WebViewSettings fromRecord(const SettingsRecord &record);
    // The key that holds `member` in the record.
    static QString keyOf(Member member);

    friend bool operator==(const WebViewSettings &, const WebViewSettings &) = default;
};

} // namespace halvorn
