// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "platform/win32/cameraprivacy.h"

namespace halvorn::windows {

// Reads the camera privacy settings from this user's and this machine's
// registry, each value as it is found. Never throws: judging is the
// decision's part.
CameraRegistryState readCameraRegistryState();

} // namespace halvorn::windows
