// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QDBusConnection>

#include <chrono>

namespace halvorn {

// Whether the desktop's accessibility bus on `sessionBus` says an assistive
// technology (a screen reader, a magnifier, a switch device) is listening,
// as Qt reads it before exposing its windows: the bus runs and says itself
// or a screen reader enabled. A bus that is not running is not started; one
// that does not answer within `patience` says no.
bool atSpiReportsAssistiveTechnology(
    const QDBusConnection &sessionBus, std::chrono::milliseconds patience = std::chrono::milliseconds(500));

} // namespace halvorn
