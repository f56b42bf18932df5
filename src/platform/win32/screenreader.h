// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

namespace halvorn::windows {

// Whether Windows says a screen reader is running: screen readers set the
// system's flag for it as they start, so that applications can adapt.
bool screenReaderRunning();

} // namespace halvorn::windows
