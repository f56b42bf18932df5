// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

namespace halvorn::windows {

// A GUI-subsystem program starts with no console and its standard streams
// lead nowhere. When it was started from a console, this points standard
// output and error that lead nowhere at that console, so that the start-up
// lines are seen; streams already redirected (to a file or pipe) are left
// alone.
void attachParentConsole();

} // namespace halvorn::windows
