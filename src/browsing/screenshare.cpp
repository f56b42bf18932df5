// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/screenshare.h"

#include <algorithm>
#include <utility>

namespace halvorn {

// Answers a page's requests to share the screen, and keeps the picker's selection in one list:
// screens first, then windows, with -1 for none. Count changes meet in setCounts(), which carries
// the selection over by kind and row; step() moves it through select().
ScreenShareStep ScreenShareTurn::requested(bool onStartOrigin, bool desktopCapturable)
{
    // The exchange returns the old mark, so only the first such refusal explains itself.
    if (onStartOrigin && !desktopCapturable)
        return std::exchange(m_explained, true) ? ScreenShareStep::Refuse : ScreenShareStep::RefuseAndExplain;
    if (!onStartOrigin || m_pickerOpen)
        return ScreenShareStep::Refuse;
    m_pickerOpen = true;
    return ScreenShareStep::ShowPicker;
}

void ScreenShareChoice::setScreenCount(int count)
{
    setCounts(count, m_windows);
}

void ScreenShareChoice::setWindowCount(int count)
{
    setCounts(m_screens, count);
}

void ScreenShareChoice::setCounts(int screens, int windows)
{
    screens = std::max(0, screens);
    windows = std::max(0, windows);
    if (screens == m_screens && windows == m_windows)
        return;
    // Read before the counts change: with 2 screens, index 3 is window row 1, and a third screen
    // moves it to index 4.
    const bool wasWindow = m_selected >= 0 && selectedIsWindow();
    const int row = selectedRow();
    m_screens = screens;
    m_windows = windows;
    const int total = screens + windows;
    if (total == 0) {
        m_selected = -1;
    } else if (row < 0 || !m_moved) {
        // Until select() is called, the first source is taken again at each change, even if a
        // screen joins after the windows.
        m_selected = 0;
    } else if (wasWindow) {
        // The same window while it is listed, else the last source.
        m_selected = row < windows ? screens + row : total - 1;
    } else {
        // The same screen while it is listed, else the nearest source.
        m_selected = row < screens ? row : std::max(0, screens - 1);
    }
    Q_EMIT changed();
}

void ScreenShareChoice::select(int index)
{
    // Set even when the index stays the same, so that choosing the current source also pins it.
    m_moved = true;
    const int selected = index >= 0 && index < m_screens + m_windows ? index : -1;
    if (selected == m_selected)
        return;
    m_selected = selected;
    Q_EMIT changed();
}

int ScreenShareChoice::selectedRow() const
{
    if (m_selected < 0)
        return -1;
    return selectedIsWindow() ? m_selected - m_screens : m_selected;
}

void ScreenShareChoice::step(int steps)
{
    const int total = m_screens + m_windows;
    if (total == 0)
        return;
    // With nothing selected, steps start just outside the list: of 5 sources, +1 gives 0 and -1
    // gives 4.
    const int from = m_selected < 0 ? (steps > 0 ? -1 : total) : m_selected;
    select(std::clamp(from + steps, 0, total - 1));
}

} // namespace halvorn
