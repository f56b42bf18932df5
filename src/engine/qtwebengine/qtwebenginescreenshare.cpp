// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginescreenshare.h"

#include "base/logging.h"
#include "base/origin.h"
#include "base/startpage.h"
#include "browsing/screenshare.h"

#include <QDebug>
#include <QGuiApplication>

#include <stdexcept>
#include <utility>

namespace halvorn {
namespace {

// One picker for every window.
[[maybe_unused]] ScreenShareTurn &turn()
{
    // Made on the first call and shared by every instance, so a turn taken for one view also
    // counts for the others until pickerClosed() is called.
    static ScreenShareTurn shared;
    return shared;
}

// Whether the engine can capture what the user sees. In a Wayland session
// (or under XWayland in one) its X11 capture sees only XWayland's windows.
[[maybe_unused]] bool desktopCapturable()
{
#if HALVORN_ENGINE_CAPTURES_WAYLAND_SCREENS
    return true;
#else
    // Both tests are needed: the platform name reveals a native Wayland client, while the session
    // type reveals an X11 client running under XWayland, whose platform name is not "wayland".
    return !QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"))
        && qgetenv("XDG_SESSION_TYPE") != "wayland";
#endif
}

} // namespace

void QtWebEngineScreenShare::unavailableTold()
{
    // exchange() clears the flag and returns its old value, so the signal goes out only when
    // something changed.
    if (std::exchange(m_unavailableUntold, false))
        Q_EMIT unavailableUntoldChanged();
}

#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER

QtWebEngineScreenShare::QtWebEngineScreenShare(QObject &view, QObject *parent)
    : QObject(parent)
    , m_view(&view)
{
    // Left unfollowed, the engine shares the first screen without asking.
    const int request = view.metaObject()->indexOfSignal("desktopMediaRequested(QWebEngineDesktopMediaRequest)");
    const int follow = staticMetaObject.indexOfSlot("desktopMediaRequested(QWebEngineDesktopMediaRequest)");
    // The index is negative when the view has no signal of this signature. Throwing stops the
    // bridge from being built on a view whose requests would go unfollowed.
    if (request < 0 || !QMetaObject::connect(&view, request, this, follow))
        throw std::logic_error("the engine's view asks which screen to share in a way Halvorn does not know");
}

QtWebEngineScreenShare::~QtWebEngineScreenShare()
{
    // A picker still open when the view goes away is cancelled, and takeRequest() also reports it
    // closed to the shared turn.
    if (const auto request = takeRequest())
        request->cancel();
}

bool QtWebEngineScreenShare::asked() const
{
    return m_request.has_value();
}

QAbstractItemModel *QtWebEngineScreenShare::screens() const
{
    // The model comes from the held request, so there is none before a request arrives or after it
    // is taken.
    return m_request ? m_request->screensModel() : nullptr;
}

QAbstractItemModel *QtWebEngineScreenShare::windows() const
{
    return m_request ? m_request->windowsModel() : nullptr;
}

void QtWebEngineScreenShare::desktopMediaRequested(const QWebEngineDesktopMediaRequest &request)
{
    // The request names no origin: the page's main frame stands for it here,
    // and the rule judges the asking frame's own origin once a source is
    // chosen.
    const bool onStartOrigin = m_view && isSameOrigin(m_view->property("url").toUrl().toString(), startPageUrl());
    const bool capturable = desktopCapturable();
    // While this view holds a request, a further one is refused without consulting the shared
    // turn, which the first request still occupies.
    const ScreenShareStep step = m_request ? ScreenShareStep::Refuse : turn().requested(onStartOrigin, capturable);
    if (step != ScreenShareStep::ShowPicker) {
        qCDebug(lcPermissions) << "screen share refused at once:"
                               << (!onStartOrigin      ? "another origin"
                                          : capturable ? "a picker is open"
                                                       : "nothing of this desktop can be captured");
        request.cancel();
        // Several such refusals in a row signal once: the flag stays set until unavailableTold()
        // clears it.
        if (step == ScreenShareStep::RefuseAndExplain && !std::exchange(m_unavailableUntold, true))
            Q_EMIT unavailableUntoldChanged();
        return;
    }
    // Stored before the signal, so that listeners reading asked(), screens() or windows() already
    // see the new request.
    m_request = request;
    Q_EMIT askedChanged();
}

std::optional<QWebEngineDesktopMediaRequest> QtWebEngineScreenShare::takeRequest()
{
    std::optional<QWebEngineDesktopMediaRequest> request;
    // The member is emptied before the signal goes out, so listeners see asked() as false. A
    // second call gets nothing, which keeps a request from being answered twice.
    request.swap(m_request);
    if (request) {
        turn().pickerClosed();
        Q_EMIT askedChanged();
    }
    return request;
}

void QtWebEngineScreenShare::shareScreen(int row)
{
    // `row` counts in the list that screens() gave out. The local copy keeps the request at hand
    // for the answer, although the member is already empty.
    if (const auto request = takeRequest())
        request->selectScreen(request->screensModel()->index(row));
}

void QtWebEngineScreenShare::shareWindow(int row)
{
    if (const auto request = takeRequest())
        request->selectWindow(request->windowsModel()->index(row));
}

void QtWebEngineScreenShare::refuse()
{
    // Does nothing when no request is held, so refusing after a choice was made has no effect.
    if (const auto request = takeRequest())
        request->cancel();
}

#else

// On an engine without the picker no signal is followed and no request is ever held, so the
// members below keep the same interface with empty answers.
QtWebEngineScreenShare::QtWebEngineScreenShare(QObject & /*view*/, QObject *parent)
    : QObject(parent)
{ }

QtWebEngineScreenShare::~QtWebEngineScreenShare() = default;

bool QtWebEngineScreenShare::asked() const
{
    return false;
}

QAbstractItemModel *QtWebEngineScreenShare::screens() const
{
    return nullptr;
}

QAbstractItemModel *QtWebEngineScreenShare::windows() const
{
    return nullptr;
}

void QtWebEngineScreenShare::shareScreen(int /*row*/) { }

void QtWebEngineScreenShare::shareWindow(int /*row*/) { }

void QtWebEngineScreenShare::refuse() { }

#endif

} // namespace halvorn
