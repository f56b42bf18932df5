// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/win32/parentconsole.h"

#include <cstdio>
#include <windows.h>

namespace halvorn::windows {
namespace {

// A handle that the parent redirected is a real file or pipe; a GUI
// program without one gets null or an invalid handle.
bool leadsSomewhere(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void attachParentConsole()
{
    const bool outputLeads = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errorLeads = leadsSomewhere(STD_ERROR_HANDLE);
    if (outputLeads && errorLeads)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return; // started from Explorer or another GUI program: nobody to tell
    if (!outputLeads)
        std::freopen("CONOUT$", "w", stdout);
    if (!errorLeads)
        std::freopen("CONOUT$", "w", stderr);
}

} // namespace halvorn::windows
