// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// What becomes of a page's request to share a screen or a window. The engine
// asks which source before it asks the page-permission rule, and says
// nothing of the frame that asks: the picker shows only while the page's
// main frame is on the start page's origin, and the rule then refuses the
// chosen source to a frame of any other origin.
enum class ScreenShareStep {
    ShowPicker,
    Refuse, // at once, with no picker: the page hears NotAllowedError
    // As Refuse, where nothing of the desktop can be shared: the user hears
    // why, the first time in a run, rather than from an empty picker.
    RefuseAndExplain,
};

// Screen sharing's one picker, for the whole application: while it is open
// every other request is refused at once. A second picker would cover the
// first, and the user could not tell which page asks for what.
class ScreenShareTurn
{
public:
    // Whether a picker may open for a page whose main frame is (or is not)
    // on the start page's origin, when the desktop can (or cannot) be
    // captured: ShowPicker takes the turn until `pickerClosed`. Another
    // origin is refused without a word whatever the desktop.
    ScreenShareStep requested(bool onStartOrigin, bool desktopCapturable = true);
    // The open picker was answered (or its page went away); a no-op when
    // none is open.
    void pickerClosed() { m_pickerOpen = false; }
    bool pickerOpen() const { return m_pickerOpen; }

private:
    bool m_pickerOpen = false;
    bool m_explained = false;
};

// The picker's choice among the screens and then the windows that the engine
// lists, as one list: the first source is selected at once, so that Enter
// shares with no other key, and stays the first while the engine fills its
// lists (windows may come before screens). Once the user has moved the
// selection, it stays on that source while the lists grow and shrink (a
// window opens or closes), or on the nearest one that exists.
class ScreenShareChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int screenCount READ screenCount WRITE setScreenCount NOTIFY changed)
    Q_PROPERTY(int windowCount READ windowCount WRITE setWindowCount NOTIFY changed)
    // An index into the screens followed by the windows; -1 with none.
    Q_PROPERTY(int selected READ selected WRITE select NOTIFY changed)
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)
    Q_PROPERTY(bool selectedIsWindow READ selectedIsWindow NOTIFY changed)
    // The selected source's row in its own list; -1 with none.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY changed)

public:
    using QObject::QObject;

    int screenCount() const { return m_screens; }
    void setScreenCount(int count);
    int windowCount() const { return m_windows; }
    void setWindowCount(int count);
    int selected() const { return m_selected; }
    // Selects source `index`, as a click does; one outside the list selects
    // nothing.
    void select(int index);
    bool canShare() const { return m_selected >= 0; }
    bool selectedIsWindow() const { return m_selected >= m_screens; }
    int selectedRow() const;

    // Moves the selection `steps` sources on (back when negative), stopping
    // at either end.
    Q_INVOKABLE void step(int steps);

Q_SIGNALS:
    void changed();

private:
    void setCounts(int screens, int windows);

    int m_screens = 0;
    int m_windows = 0;
    int m_selected = -1;
    bool m_moved = false; // by the user
};

} // namespace halvorn
