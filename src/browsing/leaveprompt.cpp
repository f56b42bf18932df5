// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/leaveprompt.h"

using namespace Qt::StringLiterals;

namespace halvorn {

// Turns a pending reload into the prompt's words and uses it up, so that one reload words at most
// one prompt; bindings are told only when the words change.
void LeavePrompt::promptShown()
{
    const bool forReload = m_reloadPending;
    m_reloadPending = false;
    if (forReload == m_forReload)
        return;
    m_forReload = forReload;
    Q_EMIT wordsChanged();
}

QString LeavePrompt::title() const
{
    return m_forReload ? u"Reload site?"_s : u"Leave app?"_s;
}

QString LeavePrompt::acceptText() const
{
    return m_forReload ? u"Reload"_s : u"Leave"_s;
}

} // namespace halvorn
