// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

// The one place that says which Qt WebEngine API Halvorn is built against;
// the adapter picks its path by these alone. Qt 6.4's engine is the oldest
// that builds. The version headers tell 6.4 from 6.8, but not what came
// after: Debian 13's backports build Qt WebEngine 6.10 against Qt 6.8 and
// stamp it 6.8.2, so later API is looked for when configuring
// (src/CMakeLists.txt).

#include <QLatin1StringView>
#include <QVersionNumber>
#include <QtGlobal>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QtWebEngineCore/qtwebenginecoreversion.h>

// From 6.8 each page permission request is a QWebEnginePermission that takes
// its own answer, and the profile can be told to remember none of them; the
// view's feature requests before it are deprecated there.
#define HALVORN_ENGINE_HAS_PERMISSION_OBJECTS (QTWEBENGINECORE_VERSION >= QT_VERSION_CHECK(6, 8, 0))

// From 6.7, once a page may capture a screen, the view asks which screen or
// window (and shares the first screen itself when nobody answers); before
// it the engine would share without asking, so capture stays refused.
#define HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER (QTWEBENGINECORE_VERSION >= QT_VERSION_CHECK(6, 7, 0))

// Whether the engine can capture a Wayland session's screens and windows:
// only through the desktop portal and PipeWire, a build option (read from
// the engine's package when configuring, src/CMakeLists.txt). Without it the
// engine captures through X11, which in a Wayland session sees only what
// runs under XWayland. Debian 12's and 13's engines are built without it.
#define HALVORN_ENGINE_CAPTURES_WAYLAND_SCREENS HALVORN_ENGINE_CAPTURES_THROUGH_PIPEWIRE

// From 6.8 a page's clipboard read is a permission request for its origin,
// once pages may paste at all; before it, letting pages paste let every
// origin read, cross-origin frames included.
#define HALVORN_ENGINE_ASKS_BEFORE_CLIPBOARD_READS (QTWEBENGINECORE_VERSION >= QT_VERSION_CHECK(6, 8, 0))

// From 6.5 a page's accessible objects stand apart from the engine's nodes:
// one taken out of Qt's accessibility cache leaves its node in the tree.
// Before it each node is its own accessible object, and only the engine may
// delete it.
#define HALVORN_ENGINE_HAS_ACCESSIBLE_OBJECTS_APART (QTWEBENGINECORE_VERSION >= QT_VERSION_CHECK(6, 5, 0))

// From 6.8 a view tells its frames, and a script can run in any one of them
// (in whichever renderer runs it).
#define HALVORN_ENGINE_HAS_FRAMES (QTWEBENGINECORE_VERSION >= QT_VERSION_CHECK(6, 8, 0))

// From 6.5 (seen on 6.10) a frame that runs in a renderer of its own is
// empty to assistive technologies: the engine makes accessible objects for
// the top frame's renderer only. 6.4 still reads such frames.
#define HALVORN_ENGINE_HIDES_FRAMES_APART_FROM_ASSISTIVE_TECHNOLOGY                                                    \
    (QTWEBENGINECORE_VERSION >= QT_VERSION_CHECK(6, 5, 0))

// Engines before 6.8 still build (Debian 12 and Ubuntu 24.04 ship 6.4, on
// Chromium 102), but their distributions no longer fix their security holes.
#define HALVORN_ENGINE_WITHOUT_SECURITY_FIXES (QTWEBENGINECORE_VERSION < QT_VERSION_CHECK(6, 8, 0))

// From 6.9 a profile's storage is given when it is made; turning a profile
// made off the record into one on disk afterwards is deprecated.
#define HALVORN_ENGINE_NAMES_PROFILES_WHEN_MADE HALVORN_ENGINE_PROFILE_NAMED_AT_CREATION

// Whether pages collect their garbage by themselves: not from 6.10
// (QtWebEngineGarbageCollection says why). Asked of the engine that runs,
// since Debian's 6.10 says 6.8 in its headers.
namespace halvorn {
inline bool engineCollectsByItself()
{
    return QVersionNumber::fromString(QLatin1StringView(qWebEngineVersion())) < QVersionNumber(6, 10);
}
} // namespace halvorn
