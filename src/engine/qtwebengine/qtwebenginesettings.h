// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "screen/webviewsettings.h"

#include <QColor>
#include <QList>
#include <QQuickWebEngineProfile>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>

class QObject;

namespace halvorn {

// The settings record as Qt WebEngine takes it: properties of the view's
// settings, and the profile's storage, cache and user agent.
struct QtWebEngineSettings
{
    // Throws std::invalid_argument for a record WebViewSettings::fromRecord
    // refuses, or a value this view cannot honour.
    static QtWebEngineSettings fromRecord(const SettingsRecord &record);

    // The profile these settings ask for, off the record when incognito or
    // when `onDisk` is false.
    std::unique_ptr<QQuickWebEngineProfile> makeProfile(bool onDisk) const;
    // Each throws std::invalid_argument when the engine refuses a value.
    void applyTo(QQuickWebEngineProfile &profile) const;
    void applyTo(QObject &view) const;

    QList<std::pair<const char *, QVariant>> view; // properties of the view's settings
    QColor backgroundColor = Qt::white;
    bool incognito = false;
    bool cacheEnabled = true;
    bool clearCache = false;
    QString userAgent;
    QString applicationName;
};

} // namespace halvorn
