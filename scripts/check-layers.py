#!/usr/bin/env python3
"""Fails when a source file includes across the floors the wrong way.

Every folder that holds sources has its own floor in FLOORS, lowest first; a
file may include its own folder and folders on lower floors only. Folders
marked "core" hold no Qt and no window-system headers. An include is resolved
as the compiler would (its own folder, then the include roots, `../` against
the file's folder, `editor/...` from the top); a bare name that is found
nowhere on those paths is looked up by file name anywhere in the tree, so a
wrong include path cannot hide a wrong dependency.

Usage: check-layers.py [ROOT]
"""
import os
import re
import sys

# (folder, kind), lowest floor first. "core": no Qt, no X11; "gui": may use both.
FLOORS = [
    ("common/gbk", "core"),
    ("common/codepage", "core"),
    ("common/number", "core"),
    ("common/workers", "core"),
    ("common/file", "core"),
    ("common/textfile", "core"),
    ("common/profile", "core"),
    ("common/program", "core"),
    ("common/sgr", "core"),
    ("common/dispatch", "core"),
    ("common/folders", "core"),
    ("editor/core/page", "core"),
    ("editor/core/clipboard", "core"),
    ("editor/core/document", "core"),
    ("editor/core/settings", "core"),
    ("editor/core/edit", "core"),
    ("editor/core/input", "core"),
    ("editor/core/animation", "core"),
    ("editor/core/recovery", "core"),
    ("editor/core/command", "core"),
    ("editor/core/keys", "core"),
    ("editor/core/lang", "core"),
    ("editor/core/charset", "core"),
    ("editor/core/plugin", "core"),
    ("editor/core/session", "core"),
    ("editor/core/tools", "core"),
    ("editor/core/script", "core"),
    ("editor/core/vbscript", "core"),
    ("editor/core/engines", "core"),
    ("banner/core", "core"),
    ("optimiser/core", "core"),
    ("editor/gui/render", "gui"),
    ("editor/cli", "core"),
    ("editor/gui/qtclipboard", "gui"),
    ("editor/gui/shell", "gui"),
    ("editor/gui/view", "gui"),
    ("editor/gui/jscript", "gui"),
    ("editor/gui/pluginui", "gui"),
    ("editor/gui/charbox", "gui"),
    ("editor/gui/frame", "gui"),
    ("editor/gui/app", "gui"),
    ("optimiser/launch", "core"),
    ("optimiser/window", "gui"),
    ("optimiser", "core"),
    ("banner/window", "gui"),
    ("banner/plugin", "gui"),
    ("tools/flf2fnt", "core"),
    ("tools/userdocs", "core"),
    ("tools/icons", "gui"),
]

# The folders the build puts on the include path (CMake's target_include_directories).
INCLUDE_ROOTS = [
    "common", "editor/core", "editor/gui", "editor", "optimiser/core", "optimiser/window",
    "optimiser/launch", "banner", "banner/window", ".",
]

SCANNED = ["common", "editor", "optimiser", "banner", "tools"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")

QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
# Qt's own headers: <QString>, <QtCore/QObject>, and the lower-case <qstring.h>, <qglobal.h>.
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9_]*(/.*)?|Qt[A-Za-z]*/.*|q[a-z0-9_]+\.h)$")
WINDOW_SYSTEM_HEADER = re.compile(r"^(X11/|xcb/|Xlib\.h$|Xutil\.h$|GL/)")

FLOOR_OF = {folder: number for number, (folder, _) in enumerate(FLOORS)}
KIND_OF = dict(FLOORS)


def source_files(root):
    for top in SCANNED:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def folder_of(path):
    return os.path.dirname(path) or "."


class Resolver:
    """Turns an include text into the folder of the tree it names, or None."""

    def __init__(self, root, files):
        self.root = root
        self.by_name = {}
        for path in files:
            self.by_name.setdefault(os.path.basename(path), set()).add(folder_of(path))

    def exists(self, path):
        return os.path.isfile(os.path.join(self.root, path))

    def resolve(self, including_folder, text):
        text = os.path.normpath(text)
        candidates = [os.path.normpath(os.path.join(including_folder, text))]
        # "../frame/X.h" whose folder does not exist there still names the tree's frame/.
        stripped = text
        while stripped.startswith("../"):
            stripped = stripped[3:]
        candidates += [os.path.normpath(os.path.join(r, stripped)) for r in INCLUDE_ROOTS]
        for candidate in candidates:
            if not candidate.startswith("..") and self.exists(candidate):
                return folder_of(candidate)
        # A file that does not exist yet: name its folder by the first part of the path.
        if "/" in stripped:
            head, rest = stripped.split("/", 1)
            for r in INCLUDE_ROOTS:
                folder = os.path.normpath(os.path.join(r, head))
                if os.path.isdir(os.path.join(self.root, folder)) and folder in FLOOR_OF:
                    return folder
                sub = os.path.normpath(os.path.join(folder, os.path.dirname(rest)))
                if os.path.isdir(os.path.join(self.root, sub)) and sub in FLOOR_OF:
                    return sub
            return None
        # A bare name nowhere on the include path: wherever a file of that name lives.
        owners = self.by_name.get(stripped, set()) - {including_folder}
        if not owners:
            return None
        # Several folders hold the name: the one that breaks the floors is the one to report.
        return max(owners, key=lambda f: FLOOR_OF.get(f, -1))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    files = list(source_files(root))
    resolver = Resolver(root, files)
    problems = []
    unplaced = set()
    for path in files:
        folder = folder_of(path)
        if folder not in FLOOR_OF:
            if folder not in unplaced:
                unplaced.add(folder)
                problems.append(f"{path}: folder {folder} has no floor; add it to scripts/check-layers.py")
            continue
        own = FLOOR_OF[folder]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                angled = ANGLED.match(line)
                if angled:
                    header = angled.group(1)
                    if KIND_OF[folder] == "core" and QT_HEADER.match(header):
                        problems.append(f"{path}:{number}: core folder {folder} includes Qt <{header}>")
                    elif KIND_OF[folder] == "core" and WINDOW_SYSTEM_HEADER.match(header):
                        problems.append(
                            f"{path}:{number}: core folder {folder} includes the window system <{header}>")
                    continue
                quoted = QUOTED.match(line)
                if not quoted:
                    continue
                target = resolver.resolve(folder, quoted.group(1))
                if target is None or target == folder or target not in FLOOR_OF:
                    continue
                if FLOOR_OF[target] > own:
                    problems.append(
                        f"{path}:{number}: {folder} (floor {own}) includes {target} (floor {FLOOR_OF[target]})")
    for problem in problems:
        print(f"layering: {problem}", file=sys.stderr)
    if problems:
        print(f"layering: {len(problems)} violation(s)", file=sys.stderr)
        return 1
    print("layering: every include points to its own folder or a lower floor")
    return 0


if __name__ == "__main__":
    sys.exit(main())
