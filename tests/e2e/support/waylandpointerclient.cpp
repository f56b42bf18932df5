// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// A mouse for the end-to-end tests in a headless Wayland session, which has
// none: a virtual pointer (wlroots' protocol, which sway offers) driven by
// lines on standard input, each answered with "ok" once the compositor has
// taken it, or "error":
//   move <x> <y> <width> <height>   to (x, y) of a layout that size
//   press <button> / release <button>   a Linux button code (BTN_LEFT...)
// It stays until its input ends, so the seat keeps one pointer throughout.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <wayland-client.h>

namespace {

// The protocol's two interfaces, as its XML declares them; only the
// requests' order and signatures matter to a client.
extern const wl_interface virtualPointerInterface;

const wl_interface *noTypes[8] = {};
const wl_interface *createTypes[] = {&wl_seat_interface, &virtualPointerInterface};

const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},
    {"motion_absolute", "uuuuu", noTypes},
    {"button", "uuu", noTypes},
    {"axis", "uuf", noTypes},
    {"frame", "", noTypes},
    {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes},
    {"axis_discrete", "uufi", noTypes},
    {"destroy", "", noTypes},
};
const wl_interface virtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, pointerRequests, 0, nullptr};

const wl_message managerRequests[] = {
    {"create_virtual_pointer", "?on", createTypes},
    {"destroy", "", noTypes},
};
const wl_interface managerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, managerRequests, 0, nullptr};

enum PointerRequest : std::uint32_t { MotionAbsolute = 1, Button = 2, Frame = 4 };

struct Globals
{
    wl_seat *seat = nullptr;
    wl_proxy *manager = nullptr;
};

void announce(void *data, wl_registry *registry, std::uint32_t name, const char *interface, std::uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, managerInterface.name) == 0)
        globals->manager = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &managerInterface, 1));
}

void withdraw(void *, wl_registry *, std::uint32_t) { }

const wl_registry_listener registryListener = {announce, withdraw};

std::uint32_t now()
{
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

} // namespace

int main()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::cerr << "no Wayland display\n";
        return 1;
    }
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::cerr << "the compositor offers no virtual pointer\n";
        return 1;
    }
    auto *pointer = wl_proxy_marshal_constructor(globals.manager, 0, &virtualPointerInterface, globals.seat, nullptr);
    wl_display_roundtrip(display);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        bool understood = false;
        if (verb == "move") {
            std::uint32_t x = 0, y = 0, width = 0, height = 0;
            understood = static_cast<bool>(words >> x >> y >> width >> height) && x < width && y < height;
            if (understood)
                wl_proxy_marshal(pointer, MotionAbsolute, now(), x, y, width, height);
        } else if (verb == "press" || verb == "release") {
            std::uint32_t button = 0;
            understood = static_cast<bool>(words >> button);
            if (understood)
                wl_proxy_marshal(pointer, Button, now(), button,
                    verb == "press" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        }
        if (understood)
            wl_proxy_marshal(pointer, Frame);
        const bool taken = understood && wl_display_roundtrip(display) >= 0;
        std::cout << (taken ? "ok" : "error") << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
