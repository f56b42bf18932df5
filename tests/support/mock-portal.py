#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
"""A stand-in for the XDG desktop portal's Camera interface, for tests and benchmarks.

Owns org.freedesktop.portal.Desktop on the bus in DBUS_SESSION_BUS_ADDRESS,
prints "ready" once it does, and answers AccessCamera the way the options
say. Each call it gets is printed as one line, so that a test can see what
was asked.
"""

import argparse
import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
CAMERA_INTERFACE = "org.freedesktop.portal.Camera"
REQUEST_INTERFACE = "org.freedesktop.portal.Request"


def say(line):
    print(line, flush=True)


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST_INTERFACE, signature="ua{sv}")
    def Response(self, response, results):
        pass

    @dbus.service.method(REQUEST_INTERFACE)
    def Close(self):
        say(f"Close {self.__dbus_object_path__}")
        self.remove_from_connection()


class GarbledRequest(dbus.service.Object):
    @dbus.service.signal(REQUEST_INTERFACE, signature="s")
    def Response(self, text):
        pass


class Camera(dbus.service.Object):
    def __init__(self, bus, options):
        super().__init__(bus, PORTAL_PATH)
        self.bus = bus
        self.options = options

    @dbus.service.method(CAMERA_INTERFACE, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def AccessCamera(self, options, sender):
        token = str(options.get("handle_token", ""))
        say(f"AccessCamera handle_token={token}")
        if self.options.answer == "quit-before-reply":
            os._exit(1)
        if self.options.error:
            raise dbus.exceptions.DBusException("the camera portal broke", name=self.options.error)

        answer = self.options.answer
        path = f"{PORTAL_PATH}/request/{sender[1:].replace('.', '_')}/{token}"
        if answer == "elsewhere":
            path = f"{PORTAL_PATH}/request/elsewhere/1"
        request = (GarbledRequest if answer == "garbled" else Request)(self.bus, path)

        def respond():
            if answer == "garbled":
                request.Response("granted")
            else:
                request.Response(dbus.UInt32(self.options.response), dbus.Dictionary({}, signature="sv"))

        if answer == "before-reply":
            respond()
        elif answer == "after-reply" and self.options.delay:
            GLib.timeout_add(int(self.options.delay * 1000), respond)
        elif answer in ("after-reply", "garbled"):
            GLib.idle_add(respond)
        elif answer == "elsewhere":
            # The caller can only subscribe there once it has the reply, so
            # the answer repeats until it has been heard.
            GLib.timeout_add(100, lambda: respond() or True)
        return dbus.ObjectPath(path)


class PortalWithoutCamera(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Settings", in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        raise dbus.exceptions.DBusException("no such setting", name="org.freedesktop.portal.Error.NotFound")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--response", type=int, default=0, help="the response code of the Response signal")
    parser.add_argument(
        "--answer",
        default="after-reply",
        choices=["after-reply", "before-reply", "elsewhere", "garbled", "never", "quit-before-reply"],
        help="when and where the Response signal comes: after the reply (the usual case), before it, "
        "at a request object other than the one that handle_token names, with unreadable arguments, "
        "never, or not at all because the portal quits as it gets the call",
    )
    parser.add_argument("--delay", type=float, default=0.0,
                        help="seconds from the reply to an after-reply answer, as a user who takes time to decide")
    parser.add_argument("--error", help="reply to AccessCamera with this D-Bus error instead")
    parser.add_argument("--without-camera", action="store_true", help="a portal that has no Camera interface")
    options = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    if options.without_camera:
        portal = PortalWithoutCamera(bus, PORTAL_PATH)
    else:
        portal = Camera(bus, options)
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    say("ready")
    GLib.MainLoop().run()
    del portal, name


if __name__ == "__main__":
    sys.exit(main())
