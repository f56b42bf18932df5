// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "screen/windowopener.h"

namespace halvorn {
namespace {

// Tracks the most recently constructed opener without owning it.
WindowOpener *currentOpener = nullptr;

} // namespace

WindowOpener *WindowOpener::current()
{
    return currentOpener;
}

WindowOpener::WindowOpener()
{
    currentOpener = this;
}

WindowOpener::~WindowOpener()
{
    // Destroying an older opener leaves a newer one registered.
    if (currentOpener == this)
        currentOpener = nullptr;
}

} // namespace halvorn
