// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <chrono>

namespace halvorn {

// Which failed loads of the main frame are worth trying again, and when.
namespace loadretry {

// The network was in the way: no connection, DNS, a proxy, a refused,
// reset or timed-out connection, or a proxy's 502/503/504. `errorCode` is the
// engine's network error (negative) or, with `httpStatus`, the HTTP status.
// Anything else, a certificate error above all, is not retried.
bool isNetworkFailure(bool httpStatus, int errorCode);

// The wait before retry number `retry` (from 1): 1 s, doubling up to 30 s.
std::chrono::milliseconds delayBefore(int retry);

// The site's certificate could not be trusted (the engine's errors -200 to
// -299); Halvorn refuses every such certificate.
bool isCertificateFailure(bool httpStatus, int errorCode);

} // namespace loadretry

// One step of a main-frame load, as the engine reports it.
struct MainFrameLoad
{
    enum class Status { started, succeeded, stopped, failed };

    Status status = Status::started;
    bool errorPage = false; // the engine's own page that tells of a failure
    bool httpStatus = false; // errorCode is an HTTP status, not a network error
    int errorCode = 0;
};

// When the next reload is due: after a network failure, with a growing
// delay. A load that succeeds, another failure, or a load that the user
// started ends the retries.
class LoadRetrySchedule
{
public:
    enum class Timer {
        unchanged, // a retry that is due stays due
        stop, // no retry is due
        start, // a retry is due after delay()
    };

    Timer follow(const MainFrameLoad &load);
    // The retry is being made: the load it starts is Halvorn's, not the user's.
    void retrying() { m_reloading = true; }
    std::chrono::milliseconds delay() const { return loadretry::delayBefore(m_retries); }

private:
    Timer stop();

    int m_retries = 0;
    bool m_reloading = false;
};

} // namespace halvorn
