// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace halvorn::e2e {

// Sends WM_DELETE_WINDOW to every mapped top-level window of process `pid`
// on the current X display, as a window manager does when the user closes a
// window. False when there is no display or no such window.
bool requestWindowClose(qint64 pid);

// Sends a press and release of the key named `keyName` (an X keysym name such
// as "Escape", after any of the prefixes "Control+", "Shift+", "Alt+" in that
// order) to
// every mapped top-level window of process `pid`, as the keyboard would to
// the focused window, after focusing it as a window manager would. False when there is no display, no such key or no
// such window.
bool pressKey(qint64 pid, const char *keyName);

// Sends a press and release of mouse button `button` (X's numbering: 8 is
// back, 9 is forward) at (`x`, `y`) of every mapped top-level window of
// process `pid`. False when there is no display or no such window.
bool clickButton(qint64 pid, unsigned int button, int x, int y);

// The colour (0xRRGGBB) at `x` and `fromBottom` pixels above the bottom edge
// of the first mapped top-level window of process `pid`, or nothing when
// there is no display or no such window.
std::optional<unsigned long> windowPixel(qint64 pid, int x, int fromBottom);

// True once a window manager has said so on the root window.
bool windowManagerRunning();

// Openbox on the test's display, for as long as this lives: activation,
// focus and frames are its. Wait for windowManagerRunning() before use.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // On Wayland the session's compositor is the manager: nothing starts.
    bool started() const;
    QString errorString() const { return m_process.errorString(); }

private:
    QProcess m_process;
};

// The process of the window that the window manager has made active
// (_NET_ACTIVE_WINDOW), or 0.
qint64 activeWindowProcess();

// Whether the test runs in a Wayland session (test-env --wayland).
bool waylandSession();

// The token that a desktop's launcher gives what it starts, so that its
// window may come to the front: a Wayland compositor's (empty when it gives
// none); none on X11, where the window manager needs none.
QString launchToken();
// Whether a window can come to the front when another process hands it
// `token` (launchToken()'s): always on X11; on Wayland only with a token and a
// Qt whose Wayland plugin takes one (6.8 on). Debian 12 has neither: sway 1.7
// gives what it starts no token, and Qt 6.4 would take none.
bool tokenRaisesWindows(const QString &token);

// A window of the test's own, made active through the window manager as a
// pager does (on Wayland, a small program's, focused by the compositor as
// it maps), so that another window's activation can be seen.
class TestWindow
{
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow &) = delete;
    TestWindow &operator=(const TestWindow &) = delete;

    // The process whose window it is: the test's own on X11.
    qint64 processId() const;

private:
    void *m_display;
    unsigned long m_window;
    std::unique_ptr<QProcess> m_client;
};

// Another application's window that a file is dragged from, as from a file
// manager: a press on it starts dragging `file`, offered as text/uri-list
// with its file:// URL. A small program's window on either display server.
class FileDragSource
{
public:
    explicit FileDragSource(const QString &file);
    ~FileDragSource();
    FileDragSource(const FileDragSource &) = delete;
    FileDragSource &operator=(const FileDragSource &) = delete;

    qint64 processId() const;
    // How each drag so far ended, as its source heard, the oldest first:
    // "copy" when the target took the file, "none" when nothing did.
    QStringList outcomes();

private:
    QProcess m_client;
    QByteArray m_output;
};

// What the first mapped top-level window of process `pid` shows, as the X
// server has it; a null image when there is no display or no such window.
QImage grabWindow(qint64 pid);

// One window at a time, for runs with several: the mapped top-level windows
// of process `pid`, the oldest first.
QList<unsigned long> topLevelWindows(qint64 pid);
// Asks `window` to close, as requestWindowClose() asks all of them.
bool closeTopLevel(unsigned long window);
// What `window` shows; a null image when it is gone.
QImage grabTopLevel(unsigned long window);
// The widths of the icons that `window` carries (_NET_WM_ICON).
QList<int> iconWidths(unsigned long window);
// The window that the window manager has made active, or 0.
unsigned long activeTopLevel();
// Asks the window manager to make `window` active, as a pager does.
bool activateTopLevel(unsigned long window);

// The keyboard and the mouse, as a user's: keys go to the window that has
// the focus. `keys` are chords such as "ctrl+f", several apart by spaces,
// pressed one after another.
bool keyboardPress(const QString &keys);
bool keyboardType(const QString &text);
// Moves the pointer to (`x`, `y`) of `window` and clicks `button` there.
bool pointerClick(unsigned long window, int x, int y, unsigned int button = 1);
// Drags with the first button as a user does: presses at `from` in `source`,
// moves in steps to `to` in `target` (each a top-level window), lingers
// there a moment for the target to say it takes the drop, and releases.
bool pointerDrag(unsigned long source, QPoint from, unsigned long target, QPoint to);
// The desktop's clipboard, as another application reads and fills it
// (xclip on X11, wl-clipboard on Wayland). False or empty when it cannot.
QByteArray clipboardText();
bool putOnClipboard(const QByteArray &text);
// What the window calls its application (WM_CLASS's class on X11, the app
// id on Wayland): docks and task switchers find its icon by it.
QString applicationId(unsigned long window);

} // namespace halvorn::e2e
