// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace halvorn {

// The one implementation of an outside component's interface that is in use,
// empty until the host installs one. The type system lets only
// implementations of `Interface` in; an empty one is refused as well.
template<typename Interface> class CurrentImplementation
{
public:
    static Interface *get() { return slot().get(); }

    static void set(std::unique_ptr<Interface> implementation, const char *component)
    {
        if (!implementation)
            throw std::invalid_argument(std::string("an empty implementation cannot be the ") + component);
        slot() = std::move(implementation);
    }

private:
    static std::unique_ptr<Interface> &slot()
    {
        static std::unique_ptr<Interface> implementation;
        return implementation;
    }
};

} // namespace halvorn
