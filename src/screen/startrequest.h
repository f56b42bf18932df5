// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "base/startpage.h"

namespace halvorn {

// The web view's first navigation: the start page address and nothing else
// (no method, headers, body or cache policy of its own).
struct StartRequest
{
    QUrl url;

    static StartRequest forStartPage() { return {startPageUrl()}; }
};

} // namespace halvorn
