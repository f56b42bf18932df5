// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "browsing/loadfailurepage.h"
#include "browsing/loadretryschedule.h"

#include <QObject>
#include <QTimer>

namespace halvorn {

// The schedule on a timer, and at once when the network comes back; and the
// notice about the failure meanwhile.
class LoadRetry : public QObject
{
    Q_OBJECT

public:
    explicit LoadRetry(QObject *parent = nullptr);

    void follow(const MainFrameLoad &load);
    const LoadFailureNotice &notice() const { return m_page.notice(); }

Q_SIGNALS:
    void reloadRequested();
    void noticeChanged();

private:
    void retryNow();
    void followReachability();

    LoadRetrySchedule m_schedule;
    LoadFailurePage m_page;
    QTimer m_timer;
    bool m_followsReachability = false;
};

} // namespace halvorn
