#!/usr/bin/python3
"""A stand-in for the XDG desktop portal's file chooser on a private session
bus: every OpenFile is answered at once with the file named here, and its
request written to stdout (title, options), a line each.
  fake_portal.py FILE"""
import sys
import urllib.parse

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
chosen = sys.argv[1]


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class FileChooser(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.FileChooser", in_signature="ssa{sv}", out_signature="o",
                         sender_keyword="sender")
    def OpenFile(self, parent, title, options, sender):
        token = str(options.get("handle_token", "t"))
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        print("OpenFile title=%s modal=%s" % (title, bool(options.get("modal"))), flush=True)
        request = Request(bus, path)
        uri = "file://" + urllib.parse.quote(chosen)
        GLib.timeout_add(200, lambda: request.Response(dbus.UInt32(0), {"uris": dbus.Array([uri], signature="s")}) and False)
        return dbus.ObjectPath(path)


bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
FileChooser(bus, "/org/freedesktop/portal/desktop")
print("ready", flush=True)
GLib.MainLoop().run()
