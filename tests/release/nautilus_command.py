#!/usr/bin/python3
"""Loads Corvane's nautilus-python extension as Nautilus would, with the
parts of Nautilus it uses stood in for, right-clicks the selected files
and folders, chooses the menu item and prints the command it runs, each
argument NUL-ended.
  nautilus_command.py EXTENSION ITEM..."""
import os
import sys
import types

paths = sys.argv[2:]
launched = []


class MenuItem:
    def __init__(self, name, label, icon):
        self.name, self.label, self.icon = name, label, icon
        self.handlers = []

    def connect(self, signal, handler):
        assert signal == "activate"
        self.handlers.append(handler)


class File:
    def __init__(self, path, scheme="file"):
        self.path, self.scheme = path, scheme

    def is_directory(self):
        return os.path.isdir(self.path)

    def get_uri_scheme(self):
        return self.scheme

    def get_location(self):
        return types.SimpleNamespace(get_path=lambda: self.path)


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
selection = [File(path) for path in paths]
items = provider.get_file_items(selection)
assert len(items) == 1, items
assert "Corvane" in items[0].label, items[0].label
assert provider.get_file_items([]) == [], "nothing selected"
assert provider.get_file_items(selection + [File("/", "trash")]) == [], "an item with no local path"
assert len(provider.get_file_items(None, selection)) == 1, "Nautilus before 43 passes its window first"
for handler in items[0].handlers:
    handler(items[0])
assert len(launched) == 1, launched
sys.stdout.write("".join(argument + "\0" for argument in launched[0]))
