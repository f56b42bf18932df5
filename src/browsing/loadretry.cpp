// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/loadretry.h"

#include <QNetworkInformation>

#include <utility>

namespace halvorn {

LoadRetry::LoadRetry(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LoadRetry::retryNow);
}

void LoadRetry::followReachability()
{
    // From the first failed load on, not before: the backend's start (its
    // plugins, the system's network service over the bus) would hold up the
    // view's first page, which most often loads. Only where a backend for
    // this platform is installed.
    if (std::exchange(m_followsReachability, true))
        return;
    if (QNetworkInformation::instance()
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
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
        followReachability();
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
