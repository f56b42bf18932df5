// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

namespace halvorn {

// Pages in the accessibility tree that screen readers read. Before the
// engine starts: Qt WebEngine 6.4 leaves pages out of it on Linux unless its
// environment variable asks (later engines put them in unless it says 0).
// What the user set is left as it is. Pages are exposed only while an
// assistive technology is listening, so this costs nothing without one.
void exposePagesToAssistiveTechnology();

} // namespace halvorn
