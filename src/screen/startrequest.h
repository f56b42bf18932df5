#pragma once

#include "screen/startpage.h"

namespace halvorn {

// The web view's first navigation: the start page address and nothing else
// (no method, headers, body or cache policy of its own).
struct StartRequest
{
    QUrl url;

    static StartRequest forStartPage() { return {startPageUrl()}; }
};

} // namespace halvorn
