#!/usr/bin/python3
"""Loads Corvane's nautilus-python extension as Nautilus would, with the
parts of Nautilus it uses stood in for, right-clicks one file, chooses the
menu item and prints the command it runs, one argument a line (NUL-ended).
  nautilus_command.py EXTENSION FILE"""
import sys
import types

path = sys.argv[2]
launched = []


class MenuItem:
    def __init__(self, name, label, icon):
        self.name, self.label, self.icon = name, label, icon
        self.handlers = []

    def connect(self, signal, handler):
        assert signal == "activate"
        self.handlers.append(handler)


class File:
    def is_directory(self):
        return False

    def get_uri_scheme(self):
        return "file"

    def get_location(self):
        return types.SimpleNamespace(get_path=lambda: path)


nautilus = types.SimpleNamespace(MenuProvider=type("MenuProvider", (), {}), MenuItem=MenuItem)
gobject = types.SimpleNamespace(GObject=type("GObject", (), {}))
sys.modules["gi"] = types.ModuleType("gi")
sys.modules["gi.repository"] = types.SimpleNamespace(Nautilus=nautilus, GObject=gobject)

import subprocess  # noqa: E402

subprocess.Popen = lambda command: launched.append(command)
source = open(sys.argv[1], encoding="utf-8").read()
extension = types.ModuleType("corvane_extension")
exec(compile(source, sys.argv[1], "exec"), extension.__dict__)

provider = extension.CorvaneMenu()
items = provider.get_file_items([File()])
assert len(items) == 1, items
assert "Corvane" in items[0].label, items[0].label
assert provider.get_file_items([File(), File()]) == [], "one file at a time"
for handler in items[0].handlers:
    handler(items[0])
assert len(launched) == 1, launched
sys.stdout.write("".join(argument + "\0" for argument in launched[0]))
