// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace halvorn {

// SIGTERM, SIGINT and SIGHUP end Halvorn the way closing its window does:
// `stop` runs on the event loop, so that the engine writes its profile on
// the way out. From then on these signals have their default action, so a
// second one during a slow shutdown ends the process at once. A signal that
// was ignored when Halvorn started (nohup, a background job) stays ignored.
// One instance at a time.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    explicit StopSignals(std::function<void()> stop);
    ~StopSignals() override;

private:
    void received();

    std::function<void()> m_stop;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace halvorn
