// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "base/console.h"

#include <QCoro/QCoroTask>

namespace halvorn {

// Lets a started coroutine run on with nobody waiting for it; whatever it
// throws goes to reportUncaughtError. The task lives in this coroutine's
// frame, which outlives the discarded return value.
inline QCoro::Task<> runDetached(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

} // namespace halvorn
