// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/loadretry.h"

#include <QNetworkInformation>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace halvorn {

namespace loadretry {

// Sorts main-frame load failures, schedules reloads for those of the network and keeps the notice
// shown meanwhile. LoadRetry passes each load step first to LoadFailurePage, for the notice, and
// then to LoadRetrySchedule, whose answer starts, stops or leaves the timer. When the timer fires,
// or the network returns while it runs, retryNow asks for a reload, and the steps of that load
// come back through follow.
bool isNetworkFailure(bool httpStatus, int errorCode)
{
    if (httpStatus)
        return errorCode == 502 || errorCode == 503 || errorCode == 504;
    static constexpr std::array networkErrors {
        -7, // timed out
        -21, // network changed
        -100, // connection closed
        -101, // connection reset
        -102, // connection refused
        -103, // connection aborted
        -104, // connection failed
        -105, // name not resolved
        -106, // internet disconnected
        -109, // address unreachable
        -111, // tunnel connection failed (a proxy refused)
        -118, // connection timed out
        -130, // proxy connection failed
        -137, // name resolution failed
        -324, // empty response
    };
    return std::ranges::find(networkErrors, errorCode) != networkErrors.end();
}

std::chrono::milliseconds delayBefore(int retry)
{
    // Retries 1 to 5 wait 1, 2, 4, 8 and 16 s; from the sixth on, 32 is cut to 30. The clamp also
    // keeps the shift in range, however high the count goes.
    return std::chrono::seconds(std::min(30, 1 << std::clamp(retry - 1, 0, 5)));
}

bool isCertificateFailure(bool httpStatus, int errorCode)
{
    return !httpStatus && errorCode <= -200 && errorCode >= -299;
}

} // namespace loadretry

// Counts consecutive network failures in m_retries, from which delay() is worked out. Any other
// end of a load, or a start that retrying() did not announce, sets the count back to zero.
LoadRetrySchedule::Timer LoadRetrySchedule::follow(const MainFrameLoad &load)
{
    using Status = MainFrameLoad::Status;
    // The engine's own page that tells of the failure.
    if (load.errorPage && load.status != Status::failed)
        return Timer::unchanged;
    switch (load.status) {
    case Status::started:
        // The flag covers one start only. The count stays, so that the next failure waits longer.
        if (m_reloading) {
            m_reloading = false;
            return Timer::unchanged;
        }
        // The user went elsewhere or reloaded.
        return stop();
    case Status::succeeded:
    case Status::stopped:
        return stop();
    case Status::failed:
        if (!loadretry::isNetworkFailure(load.httpStatus, load.errorCode))
            return stop();
        // Counted before the caller reads delay(), so the first failure waits as retry 1.
        ++m_retries;
        return Timer::start;
    }
    return Timer::unchanged;
}

LoadRetrySchedule::Timer LoadRetrySchedule::stop()
{
    m_retries = 0;
    return Timer::stop;
}

LoadFailureNotice LoadFailurePage::noticeFor(bool httpStatus, int errorCode)
{
    if (loadretry::isCertificateFailure(httpStatus, errorCode)) {
        return {u"Your connection to this site is not private"_s,
            u"The site's certificate could not be trusted, so Halvorn did not open the site: someone may be "
            u"trying to read or change what passes between you and it."_s};
    }
    if (loadretry::isNetworkFailure(httpStatus, errorCode)) {
        return {u"The site cannot be reached"_s,
            u"There may be no connection to the internet, or the site may be down. Halvorn tries again by "
            u"itself and shows the page as soon as the site answers."_s};
    }
    return {};
}

bool LoadFailurePage::follow(const MainFrameLoad &load)
{
    using Status = MainFrameLoad::Status;
    // A load that starts or is stopped, and the error page's own success, fall through both
    // branches and keep this copy.
    LoadFailureNotice notice = m_notice;
    if (load.status == Status::failed)
        notice = noticeFor(load.httpStatus, load.errorCode);
    else if (load.status == Status::succeeded && !load.errorPage)
        notice = {};
    if (notice == m_notice)
        return false;
    m_notice = notice;
    return true;
}

LoadRetry::LoadRetry(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LoadRetry::retryNow);
    // Only where a backend for this platform is installed.
    if (QNetworkInformation::instance()
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        // The context object `this` ends the connection when the LoadRetry is destroyed, as the
        // network information object outlives it.
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                // Without a retry pending, coming online must not reload a page that works.
                if (m_timer.isActive() && reachability == QNetworkInformation::Reachability::Online)
                    retryNow();
            });
    }
}

void LoadRetry::follow(const MainFrameLoad &load)
{
    if (m_page.follow(load))
        Q_EMIT noticeChanged();
    switch (m_schedule.follow(load)) {
    case LoadRetrySchedule::Timer::unchanged:
        return;
    case LoadRetrySchedule::Timer::stop:
        m_timer.stop();
        return;
    case LoadRetrySchedule::Timer::start:
        // Starting a running timer restarts it, so at most one retry is pending.
        m_timer.start(m_schedule.delay());
        return;
    }
}

void LoadRetry::retryNow()
{
    // When the network's return led here the timer is still running, and would ask for a second
    // reload.
    m_timer.stop();
    // Has to come before the signal: a start reported while it is being handled would otherwise
    // pass for the user's and reset the count.
    m_schedule.retrying();
    Q_EMIT reloadRequested();
}

} // namespace halvorn
