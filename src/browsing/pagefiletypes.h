// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The files that a page's file dialog offers, as name filters for Qt Quick's
// file dialog. Pages accept file name extensions (".txt") and MIME types,
// whole ("text/plain") or by kind ("image/*").
class PageFileTypes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A filter for the accepted files, then one for all files; none when
    // nothing accepted has a file name pattern.
    Q_INVOKABLE static QStringList nameFilters(const QStringList &acceptedTypes);
};

} // namespace halvorn
