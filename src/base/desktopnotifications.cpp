// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/desktopnotifications.h"

#include "base/currentimplementation.h"

namespace halvorn {

// Keeps the notification service in the slot that CurrentImplementation holds for this type, so
// the host installs one before callers can use it.
DesktopNotifications *DesktopNotifications::current()
{
    return CurrentImplementation<DesktopNotifications>::get();
}

void DesktopNotifications::setCurrent(std::unique_ptr<DesktopNotifications> service)
{
    // The name completes the exception's message when the service is empty.
    CurrentImplementation<DesktopNotifications>::set(std::move(service), "notification service");
}

} // namespace halvorn
