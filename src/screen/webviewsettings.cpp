// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "screen/webviewsettings.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace halvorn {
namespace {

// Converts the settings to the ordered key/value record that the engine gets, and back, through
// one table that pairs each key with a pointer to its member. toRecord() walks the table,
// fromRecord() looks up each entry by name, and keyOf() searches by member. The pointer sits in a
// variant over the four value types, so std::visit hands the conversions each value's static type.
// A setting missing from the table would be left out of the record and refused by fromRecord().
struct Key
{
    // Views a string literal, which lives as long as the program, so the table needs no copies.
    QStringView name;
    WebViewSettings::Member member;
};

// Every key of the record, in the record's order, and the member it holds:
// the one place a key is named.
const std::array<Key, 25> keys {{
    {u"useShouldOverrideUrlLoading", &WebViewSettings::useShouldOverrideUrlLoading},
    {u"useOnLoadResource", &WebViewSettings::useOnLoadResource},
    {u"useOnDownloadStart", &WebViewSettings::useOnDownloadStart},
    {u"clearCache", &WebViewSettings::clearCache},
    {u"userAgent", &WebViewSettings::userAgent},
    {u"applicationNameForUserAgent", &WebViewSettings::applicationNameForUserAgent},
    {u"javaScriptEnabled", &WebViewSettings::javaScriptEnabled},
    {u"javaScriptCanOpenWindowsAutomatically", &WebViewSettings::javaScriptCanOpenWindowsAutomatically},
    {u"mediaPlaybackRequiresUserGesture", &WebViewSettings::mediaPlaybackRequiresUserGesture},
    {u"verticalScrollBarEnabled", &WebViewSettings::verticalScrollBarEnabled},
    {u"horizontalScrollBarEnabled", &WebViewSettings::horizontalScrollBarEnabled},
    {u"resourceCustomSchemes", &WebViewSettings::resourceCustomSchemes},
    {u"contentBlockers", &WebViewSettings::contentBlockers},
    {u"preferredContentMode", &WebViewSettings::preferredContentMode},
    {u"useShouldInterceptAjaxRequest", &WebViewSettings::useShouldInterceptAjaxRequest},
    {u"useShouldInterceptFetchRequest", &WebViewSettings::useShouldInterceptFetchRequest},
    {u"incognito", &WebViewSettings::incognito},
    {u"cacheEnabled", &WebViewSettings::cacheEnabled},
    {u"transparentBackground", &WebViewSettings::transparentBackground},
    {u"disableVerticalScroll", &WebViewSettings::disableVerticalScroll},
    {u"disableHorizontalScroll", &WebViewSettings::disableHorizontalScroll},
    {u"disableContextMenu", &WebViewSettings::disableContextMenu},
    {u"supportZoom", &WebViewSettings::supportZoom},
    {u"allowFileAccessFromFileURLs", &WebViewSettings::allowFileAccessFromFileURLs},
    {u"allowUniversalAccessFromFileURLs", &WebViewSettings::allowUniversalAccessFromFileURLs},
}};

} // namespace

SettingsRecord WebViewSettings::toRecord() const
{
    // Each value goes out with its member's type, lists and the two user
    // agent texts even when empty: absent and empty mean different things
    // to a web view implementation.
    SettingsRecord record;
    record.reserve(keys.size());
    for (const Key &key : keys)
        std::visit(
            [&](auto member) {
                record.append({key.name.toString(), QVariant::fromValue(this->*member)});
            },
            key.member);
    return record;
}

WebViewSettings WebViewSettings::fromRecord(const SettingsRecord &record)
{
    // Filled locally, so a throw below hands the caller nothing half-read.
    WebViewSettings settings;
    // Entries apply in the record's order, so the last of two equal keys wins: supportZoom true,
    // then false, ends as false.
    for (const auto &entry : record) {
        const QString &name = entry.first;
        const QVariant &value = entry.second;
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const Key &k) { return k.name == name; });
        if (key == keys.end())
            throw std::invalid_argument("unknown web view setting " + name.toStdString());
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(settings.*member)>;
                // The types must match exactly, even where QVariant could convert:
                // preferredContentMode as the string "1" throws. An invalid QVariant has no type,
                // so it fails here too.
                if (value.metaType() != QMetaType::fromType<Value>())
                    throw std::invalid_argument("the web view setting " + name.toStdString() + " takes a "
                        + QMetaType::fromType<Value>().name() + ", not "
                        + (value.isValid() ? value.typeName() : "nothing"));
                settings.*member = value.value<Value>();
            },
            key->member);
    }
    return settings;
}

QString WebViewSettings::keyOf(Member member)
{
    // Two variants are equal only when they hold the same pointer type and the same member, so the
    // many bool members stay distinct. A member without a table entry gives a null string.
    const auto key = std::find_if(keys.begin(), keys.end(), [&](const Key &k) { return k.member == member; });
    return key == keys.end() ? QString() : key->name.toString();
}

} // namespace halvorn
