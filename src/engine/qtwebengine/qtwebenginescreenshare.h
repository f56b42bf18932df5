// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "engine/qtwebengine/qtwebengineversion.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER
#include <QWebEngineDesktopMediaRequest>
#endif

#include <optional>

namespace halvorn {

// A view's screen share requests: the engine asks which screen or window to
// share, then asks the page-permission rule for the frame that wants it.
// Halvorn's picker (page/ScreenShare.qml) shows while `asked` is true, only
// for a page on the start page's origin and one at a time (ScreenShareTurn).
// Engines before 6.7 have no such question: their requests are refused at
// once, and `asked` stays false. Where the engine cannot capture the desktop
// (a Wayland session, with an engine built without PipeWire), requests are
// refused at once too, and the first is explained.
class QtWebEngineScreenShare : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the permission bridge")
    Q_PROPERTY(bool asked READ asked NOTIFY askedChanged)
    // The engine's lists; each row's display role names the source.
    Q_PROPERTY(QAbstractItemModel *screens READ screens NOTIFY askedChanged)
    Q_PROPERTY(QAbstractItemModel *windows READ windows NOTIFY askedChanged)
    // A request was refused because nothing of this desktop can be shared,
    // and the user has yet to be told: until the notice says it.
    Q_PROPERTY(bool unavailableUntold READ unavailableUntold NOTIFY unavailableUntoldChanged)

public:
    // Follows the screen share requests of `view`, the engine's view.
    explicit QtWebEngineScreenShare(QObject &view, QObject *parent = nullptr);
    // A question still open is refused: its page must not wait forever.
    ~QtWebEngineScreenShare() override;

    bool asked() const;
    QAbstractItemModel *screens() const;
    QAbstractItemModel *windows() const;

    // The picker's answers; each ends the question, and one that comes when
    // no question is open does nothing.
    Q_INVOKABLE void shareScreen(int row);
    Q_INVOKABLE void shareWindow(int row);
    Q_INVOKABLE void refuse();

    bool unavailableUntold() const { return m_unavailableUntold; }
    // The notice has shown.
    Q_INVOKABLE void unavailableTold();

Q_SIGNALS:
    void askedChanged();
    void unavailableUntoldChanged();

private Q_SLOTS:
#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER
    void desktopMediaRequested(const QWebEngineDesktopMediaRequest &request);
#endif

private:
    bool m_unavailableUntold = false;
#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER
    // The question, taken out: the picker has let go of its lists before
    // the engine hears the answer.
    std::optional<QWebEngineDesktopMediaRequest> takeRequest();

    QPointer<QObject> m_view;
    std::optional<QWebEngineDesktopMediaRequest> m_request;
#endif
};

} // namespace halvorn
