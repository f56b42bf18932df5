// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/loadfailurepage.h"

using namespace Qt::StringLiterals;

namespace halvorn {

// Chooses the words for a failed load and holds them through the load steps that follow. A failure
// with no words of its own yields an empty notice, which also takes down one already up.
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
    // An HTTP 404 ends here, while a 503 counts as a network failure above.
    return {};
}

bool LoadFailurePage::follow(const MainFrameLoad &load)
{
    using Status = MainFrameLoad::Status;
    // Starting from the current notice keeps it for started and stopped loads, and when the
    // engine's error page itself reports success.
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

} // namespace halvorn
