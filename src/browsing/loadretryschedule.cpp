// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/loadretryschedule.h"

#include <algorithm>
#include <array>

namespace halvorn {

namespace loadretry {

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
    return std::chrono::seconds(std::min(30, 1 << std::clamp(retry - 1, 0, 5)));
}

bool isCertificateFailure(bool httpStatus, int errorCode)
{
    return !httpStatus && errorCode <= -200 && errorCode >= -299;
}

} // namespace loadretry

LoadRetrySchedule::Timer LoadRetrySchedule::follow(const MainFrameLoad &load)
{
    using Status = MainFrameLoad::Status;
    // The engine's own page that tells of the failure.
    if (load.errorPage && load.status != Status::failed)
        return Timer::unchanged;
    switch (load.status) {
    case Status::started:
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

} // namespace halvorn
