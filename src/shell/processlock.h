// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QString>

#include <memory>

namespace halvorn {

// Held by one process at a time, and let go when that process ends however
// it ends, so that a crash leaves nothing to take over.
class ProcessLock
{
public:
    enum class Outcome { taken, heldElsewhere, failed };

    explicit ProcessLock(QString fileName);
    ~ProcessLock();
    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    Outcome tryLock();
    QString fileName() const { return m_fileName; }

private:
    struct Held;
    QString m_fileName;
    std::unique_ptr<Held> m_held;
};

} // namespace halvorn
