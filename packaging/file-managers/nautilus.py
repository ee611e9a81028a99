"""Corvane in Nautilus's context menu (nautilus-python): "用 Corvane 计算 MD5"
for the selected files and folders, which opens `corvane ITEM...`: one file in
the main window, several or a folder in one list."""

import os
import subprocess

from gi.repository import GObject, Nautilus


def command_for(paths):
    """The command that opens every selected item with one Corvane."""
    return ["corvane", *paths]


class CorvaneMenu(GObject.GObject, Nautilus.MenuProvider):
    def get_file_items(self, *args):
        files = args[-1]  # Nautilus 43 passes the files alone, earlier ones a window first
        # An item that is no local file (in the trash, on a phone) has no path to give.
        if not files or any(file.get_uri_scheme() != "file" for file in files):
            return []
        paths = [file.get_location().get_path() for file in files]
        label = "Compute MD5 with Corvane" if os.environ.get("LANG", "").startswith("en") else "用 Corvane 计算 MD5"
        item = Nautilus.MenuItem(name="CorvaneMenu::checksum", label=label, icon="org.corvane.Corvane")
        item.connect("activate", lambda *_: subprocess.Popen(command_for(paths)))
        return [item]
