#!/usr/bin/env python3
"""Checks that every include in the program's sources runs one way between
its folders: each folder may include only those below it (ARROWS). An
include the table does not allow, and so any cycle between folders, fails.

    tools/check_layers.py [SOURCE_ROOT]
"""
import pathlib
import re
import sys

# Each folder, and the folders it may include (besides its own).
ARROWS = {
    "runtime/text": set(),
    "runtime/md5": set(),
    "runtime/hash": {"runtime/md5"},
    "runtime/files": {"runtime/text"},
    "runtime/digest": {"runtime/files", "runtime/hash", "runtime/md5"},
    "runtime/check": {"runtime/hash", "runtime/md5", "runtime/text"},
    "runtime/verify": {"runtime/check", "runtime/digest", "runtime/files", "runtime/hash", "runtime/md5",
                       "runtime/text"},
    "runtime/shell": {"runtime/files", "runtime/text"},
    "runtime/words": {"runtime/verify", "runtime/check", "runtime/files", "runtime/shell", "runtime/hash",
                      "runtime/md5", "runtime/text"},
    # The handlers' interface: the runtime, values, commands, forms.
    "runtime": set(),
    "runtime/core": {"runtime", "runtime/words", "runtime/verify", "runtime/digest", "runtime/check", "runtime/shell",
                     "runtime/files", "runtime/hash", "runtime/md5", "runtime/text"},
    "checksum": {"runtime"},
    "app": {"checksum", "runtime", "runtime/files", "runtime/shell", "runtime/text"},
}
BINDINGS = {"runtime/qt", "runtime/win32"}
BELOW_BINDINGS = {"runtime/core", "runtime", "runtime/words", "runtime/verify", "runtime/digest", "runtime/check",
                  "runtime/shell", "runtime/files",
                  "runtime/hash", "runtime/md5", "runtime/text"}
SOURCES = ("app", "checksum", "runtime")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder(path: str) -> str:
    parts = path.split("/")
    if parts[0] == "runtime":
        return "runtime/" + parts[1] if len(parts) > 2 else "runtime"
    return parts[0]


def allowed(source: pathlib.PurePosixPath, target: str) -> bool:
    src = folder(str(source))
    dst = folder(target)
    if src == dst:
        return True
    if src in BINDINGS:
        # A binding stands on the core; its program's main wires in the program.
        return dst in BELOW_BINDINGS or (source.name == "main.cpp" and dst == "app")
    return dst in ARROWS.get(src, set())


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    wrong = []
    for top in SOURCES:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".inc"):
                continue
            source = pathlib.PurePosixPath(path.relative_to(root).as_posix())
            for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if (root / target).exists() and not allowed(source, target):
                    wrong.append(f"{source}: includes {target}, against the layers' arrows")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
