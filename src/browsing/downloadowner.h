// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// Which view's snackbar shows a download. Every view on a profile hears of
// each of its downloads: the view whose page started it takes it; one whose
// view is gone (a popup that closed as its download began) goes to the
// views that take orphans, the windows' own views rather than popups.
class DownloadOwner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Source {
        ThisView, // the page of the view that asks started it
        OtherView,
        NoView, // its view is gone
    };
    Q_ENUM(Source)

    using QObject::QObject;

    // Where a download started, from the view the engine says it started in
    // (null once that view is gone) and the view that asks.
    Q_INVOKABLE static halvorn::DownloadOwner::Source sourceOf(const QObject *startedIn, const QObject *asking)
    {
        return startedIn == asking ? ThisView : startedIn == nullptr ? NoView : OtherView;
    }

    Q_INVOKABLE static bool takes(halvorn::DownloadOwner::Source source, bool takesOrphans)
    {
        return source == ThisView || (source == NoView && takesOrphans);
    }
};

} // namespace halvorn
