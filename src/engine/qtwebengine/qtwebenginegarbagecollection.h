// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/garbagecollection.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWebEngineScript>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// Why Halvorn tells pages to collect their garbage. From Qt WebEngine 6.10
// the engine's script heap is built without the write barriers that let it
// collect as a page allocates (`--disable-write-barriers` and
// `--single-generation` are among its defaults), and none of its switches
// that schedule collections changes that: the elements a page drops stay
// until something tells it to collect, and a busy page's renderer grows by
// megabytes a second without end. Halvorn has the page collect in its stead,
// unseen by it, on the schedule of browsing/garbagecollection.h; earlier
// engines collect by themselves, and there nothing happens. With every site
// in a renderer of its own, frames of other sites grow in renderers that no
// view names, so every renderer Halvorn started is read, and the frames of
// other sites collect too. One growth is left, and is the engine's rather
// than garbage: a frame of another site that encodes canvases with
// canvas.toBlob() grows its renderer, collections or not, and stays flat
// with sites together. docs/performance.md has the measurements.
//
// One view's page, and the frames of other sites in it, collect their
// garbage when browsing/garbagecollection.h says so. Every view's renderers
// are read together, every checkInterval: with every site in a renderer of
// its own, frames of other sites run in renderers that no view names. The
// view runs collectScript in `world` when asked; the frames are told here.
class QtWebEngineGarbageCollection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The engine's view: its renderProcessPid is read at every check, as
    // the view does not tell when it changes (Qt WebEngine 6.4 never emits
    // renderProcessPidChanged).
    Q_PROPERTY(QObject *view MEMBER m_view)
    Q_PROPERTY(QString collectScript READ collectScript CONSTANT)
    // Halvorn's own world, where the page's scripts cannot see collectScript.
    Q_PROPERTY(int world READ world CONSTANT)

public:
    explicit QtWebEngineGarbageCollection(QObject *parent = nullptr);
    ~QtWebEngineGarbageCollection() override;

    static QString collectScript();
    static int world() { return QWebEngineScript::ApplicationWorld; }

    // The renderer of the view's page; 0 while it has none.
    qint64 pageRenderer() const;
    // Has the view run collectScript in its page.
    void collectInPage();
    // Runs collectScript in one frame of each other site than the page's,
    // where the engine can tell its frames (Qt WebEngine 6.8 and later).
    void collectInOtherSitesFrames() const;

Q_SIGNALS:
    // The page collects.
    void collectRequested();

private:
    QPointer<QObject> m_view;
};

} // namespace halvorn
