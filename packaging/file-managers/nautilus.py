"""Corvane in Nautilus's context menu (nautilus-python): "用 Corvane 计算 MD5"
for one selected file, which opens `corvane FILE`."""

import os
import subprocess

from gi.repository import GObject, Nautilus


def command_for(path):
    """The command that opens the file with Corvane."""
    return ["corvane", path]


class CorvaneMenu(GObject.GObject, Nautilus.MenuProvider):
    def get_file_items(self, *args):
        files = args[-1]  # Nautilus 43 passes the files alone, earlier ones a window first
        if len(files) != 1 or files[0].is_directory() or files[0].get_uri_scheme() != "file":
            return []
        path = files[0].get_location().get_path()
        label = "Compute MD5 with Corvane" if os.environ.get("LANG", "").startswith("en") else "用 Corvane 计算 MD5"
        item = Nautilus.MenuItem(name="CorvaneMenu::checksum", label=label, icon="org.corvane.Corvane")
        item.connect("activate", lambda *_: subprocess.Popen(command_for(path)))
        return [item]
