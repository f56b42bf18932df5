#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
"""A slow XDG desktop portal for the start-up benchmark.

Owns org.freedesktop.portal.Desktop on the session bus given in the
environment and answers every Camera.AccessCamera with "granted" only after
a delay, so that the benchmark shows whether anything in start-up waits for
the operating system's permission answer. Prints "ready" once it owns the
name. Usage: startup-portal.py <delay in seconds>
"""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
OBJECT_PATH = "/org/freedesktop/portal/desktop"
CAMERA = "org.freedesktop.portal.Camera"
REQUEST = "org.freedesktop.portal.Request"
PROPERTIES = "org.freedesktop.DBus.Properties"


class Request(dbus.service.Object):
    @dbus.service.method(REQUEST)
    def Close(self):
        self.remove_from_connection()

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus, delay):
        super().__init__(bus, OBJECT_PATH)
        self.bus = bus
        self.delay_ms = int(delay * 1000)
        self.requests = 0

    @dbus.service.method(CAMERA, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def AccessCamera(self, options, sender):
        self.requests += 1
        token = str(options.get("handle_token", f"bench{self.requests}"))
        # The path the portal documents, so that a caller that subscribed in
        # advance sees the answer.
        path = f"{OBJECT_PATH}/request/{sender[1:].replace('.', '_')}/{token}"
        request = Request(self.bus, path)

        def answer():
            request.Response(dbus.UInt32(0), dbus.Dictionary({}, signature="sv"))
            request.remove_from_connection()
            return False

        GLib.timeout_add(self.delay_ms, answer)
        return dbus.ObjectPath(path)

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface == CAMERA:
            return {"IsCameraPresent": dbus.Boolean(True), "version": dbus.UInt32(1)}
        return {}


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, float(sys.argv[1]))
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del portal, name


if __name__ == "__main__":
    main()
