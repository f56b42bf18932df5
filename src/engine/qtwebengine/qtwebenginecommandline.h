// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>

namespace halvorn {

// Halvorn's switches for the engine's command line, where the engine reads
// them: after the program's name in the application's arguments, or, when
// the user set QTWEBENGINE_CHROMIUM_FLAGS (which then replaces the
// arguments), after the user's own switches there.
struct EngineCommandLine
{
    QList<QByteArray> arguments; // after the program's name
    std::optional<QByteArray> chromiumFlags; // QTWEBENGINE_CHROMIUM_FLAGS's new value
};

// The switches:
// - with `sitesApart`, every site in a renderer process of its own, as
//   Chromium's own windows run them: a page of another site in a frame, a
//   popup or after a link cannot read the start page's memory from inside
//   its process. Qt WebEngine leaves sites together unless asked. A user who
//   turned it off with Chromium's own switch keeps it off;
// - with it, no spare renderer kept warm for the next site: it would hold
//   some 20 MiB from start-up on, for an application whose pages rarely
//   lead to another site (a frame of one starts its renderer when it
//   comes). A user who asked for the spare keeps it;
// - no second zygote for helpers that run unsandboxed: none starts at
//   start-up, and without it the engine starts one process fewer
//   (sandboxed processes keep their own zygote).
// `userFlags` is QTWEBENGINE_CHROMIUM_FLAGS, none when it is not set.
EngineCommandLine engineCommandLine(const std::optional<QByteArray> &userFlags, bool sitesApart);

// Before the engine starts: puts Halvorn's switches in
// QTWEBENGINE_CHROMIUM_FLAGS where the user set it, and returns those for
// the application's arguments (after the program's name) otherwise.
// Sites run apart unless an assistive technology listens and the engine
// would hide such frames from it: from Qt WebEngine 6.5 on (seen on 6.10;
// 6.4 reads them) it gives assistive technologies nothing of a frame that
// runs in a renderer of its own, so a sign-in or chat frame of another site
// would be an empty box to a screen reader user, and Tab into its fields
// silent. For them the frames stay readable, in the page's renderer, as the
// engine runs them by default. `assistiveTechnologyListening` is asked only
// on such an engine: it blocks start-up while it asks. The switches hold for
// the engine's whole run.
QList<QByteArray> prepareEngineCommandLine(const std::function<bool()> &assistiveTechnologyListening);

} // namespace halvorn
