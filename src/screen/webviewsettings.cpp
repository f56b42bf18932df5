// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "screen/webviewsettings.h"

namespace halvorn {

// Flattens the settings into key/value pairs, with each key spelled like its member and the pairs
// in declaration order. The member's type decides what the QVariant holds: a bool, an int, a
// QString or a QStringList, so changing a member's type also changes what the web view
// implementation receives. Nothing links the struct to this list, so a new member stays out of the
// record until it gets a line here. The record holds copies, and later changes to the struct do
// not reach it. As a plain list it would also keep a duplicate key instead of replacing the
// earlier pair.
SettingsRecord WebViewSettings::toRecord() const
{
    // Lists go out as lists of strings even when empty, and the two user
    // agent texts as (empty) strings: absent and empty mean different things
    // to a web view implementation.
    return {
        {QStringLiteral("useShouldOverrideUrlLoading"), useShouldOverrideUrlLoading},
        {QStringLiteral("useOnLoadResource"), useOnLoadResource},
        {QStringLiteral("useOnDownloadStart"), useOnDownloadStart},
        {QStringLiteral("clearCache"), clearCache},
        {QStringLiteral("userAgent"), userAgent},
        {QStringLiteral("applicationNameForUserAgent"), applicationNameForUserAgent},
        {QStringLiteral("javaScriptEnabled"), javaScriptEnabled},
        {QStringLiteral("javaScriptCanOpenWindowsAutomatically"), javaScriptCanOpenWindowsAutomatically},
        {QStringLiteral("mediaPlaybackRequiresUserGesture"), mediaPlaybackRequiresUserGesture},
        {QStringLiteral("verticalScrollBarEnabled"), verticalScrollBarEnabled},
        {QStringLiteral("horizontalScrollBarEnabled"), horizontalScrollBarEnabled},
        {QStringLiteral("resourceCustomSchemes"), resourceCustomSchemes},
        {QStringLiteral("contentBlockers"), contentBlockers},
        {QStringLiteral("preferredContentMode"), preferredContentMode},
        {QStringLiteral("useShouldInterceptAjaxRequest"), useShouldInterceptAjaxRequest},
        {QStringLiteral("useShouldInterceptFetchRequest"), useShouldInterceptFetchRequest},
        {QStringLiteral("incognito"), incognito},
        {QStringLiteral("cacheEnabled"), cacheEnabled},
        {QStringLiteral("transparentBackground"), transparentBackground},
        {QStringLiteral("disableVerticalScroll"), disableVerticalScroll},
        {QStringLiteral("disableHorizontalScroll"), disableHorizontalScroll},
        {QStringLiteral("disableContextMenu"), disableContextMenu},
        {QStringLiteral("supportZoom"), supportZoom},
        {QStringLiteral("allowFileAccessFromFileURLs"), allowFileAccessFromFileURLs},
        {QStringLiteral("allowUniversalAccessFromFileURLs"), allowUniversalAccessFromFileURLs},
    };
}

} // namespace halvorn
