// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The page's zoom levels for the keys: Chromium's own, from a quarter to
// five times, which is also the engine's range.
class ZoomSteps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The next level above or below `factor`; the end of the range stays.
    Q_INVOKABLE static double zoomedIn(double factor);
    Q_INVOKABLE static double zoomedOut(double factor);
};

} // namespace halvorn
