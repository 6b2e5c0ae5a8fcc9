#!/usr/bin/env python3
"""Checks the one-way stack: every quoted include of every source names a
folder that the including folder may use, and no folder below the windows
sees a window system.

    check_layers.py ROOT          check the tree at ROOT
    check_layers.py --self-test   plant bad includes in a scratch tree, expect failures

An include "folder/file.h" belongs to the longest folder of the table that
prefixes it; an include without a folder ("x.moc") is the file's own folder's.
"""
import os
import re
import sys
import tempfile

# folder -> the folders it builds on directly. What those build on may be
# included too: the targets link transitively.
USES = {
    "runtime": [],
    "resources": [],
    "resources/pictures": [],
    "catalogue": ["runtime"],
    "convert": ["catalogue", "runtime"],
    "cli": ["convert", "resources"],
    "toolkit": ["runtime", "resources", "resources/pictures"],
    "toolkit/qt": ["toolkit"],
    "toolkit/win32": ["toolkit"],
    "about": ["toolkit", "resources"],
    "app": ["about", "toolkit", "convert"],
    "tests/support": ["convert"],
    "tests/runtime": ["runtime", "tests/support"],
    "tests/catalogue": ["catalogue", "tests/support"],
    "tests/convert": ["convert", "tests/support"],
    "tests/cli": ["cli", "tests/support"],
    "tests/resources": ["resources/pictures", "resources", "tests/support"],
    "tests/toolkit": ["toolkit/qt", "tests/support"],
    "tests/about": ["about", "toolkit/qt", "tests/support"],
    "tests/app": ["app", "toolkit/qt", "tests/support"],
    "tests/win32": ["app", "toolkit/win32", "tests/support"],
    "fuzz": ["cli", "tests/support"],
    "bench": ["convert"],
    "bench/startup": [],
    # Configured build scripts (*.cmake.in), which include no sources.
    "cmake": [],
}

# Folders that see no window system: the standard library only. The window
# layers name theirs; a folder not listed may use any.
STANDARD_ONLY = {
    "runtime", "resources", "catalogue", "convert", "cli", "tests/runtime",
    "tests/catalogue", "tests/convert", "tests/cli", "fuzz", "bench",
    # The forms are written once, against the toolkit's interface only.
    "app", "about", "toolkit",
}
WINDOW_SYSTEM = re.compile(r"^(Q[A-Za-z]*|windows\.h|commctrl\.h|shellapi\.h|X11/.*|xcb/.*)$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCES = (".cpp", ".h", ".inc", ".in")
SKIP = {".git", "build", "corpus"}


def closure(folder):
    seen, todo = set(), [folder]
    while todo:
        for used in USES[todo.pop()]:
            if used not in seen:
                seen.add(used)
                todo.append(used)
    return seen


def owner(path):
    """The longest table folder that holds path ('a/b/c.h' -> 'a/b' or 'a')."""
    parts = path.split("/")[:-1]
    while parts:
        folder = "/".join(parts)
        if folder in USES:
            return folder
        parts.pop()
    return None


def check(root):
    faults = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if d not in SKIP and not d.startswith("."))
        for name in sorted(filenames):
            if not name.endswith(SOURCES):
                continue
            path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
            folder = owner(path)
            if folder is None:
                if "/" in path:
                    faults.append(f"{path}: its folder is not in the layering table")
                continue
            allowed = closure(folder) | {folder}
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                text = source.read()
            for match in INCLUDE.finditer(text):
                kind, target = match.group(1), match.group(2)
                line = text.count("\n", 0, match.start()) + 1
                if kind == "<":
                    if folder in STANDARD_ONLY and WINDOW_SYSTEM.match(target):
                        faults.append(f"{path}:{line}: <{target}>: {folder}/ sees no window system")
                    continue
                if "/" not in target:
                    continue
                used = owner(target)
                if used is None:
                    faults.append(f'{path}:{line}: "{target}" is in no folder of the table')
                elif used not in allowed:
                    faults.append(f'{path}:{line}: "{target}": {folder}/ may not include {used}/')
    return faults


def self_test():
    planted = {
        "catalogue/bad.cpp": '#include "convert/number_text.h"\n',  # upward
        "about/bad.cpp": '#include "app/meas_form.h"\n',  # upward
        "toolkit/qt/bad.cpp": '#include "toolkit/win32/window.h"\n',  # sideways
        "convert/bad.cpp": "#include <QString>\n",  # a window system in the core
        "app/bad_window.cpp": "#include <QWidget>\n",  # a backend's system in a form
        "toolkit/bad.h": "#include <windows.h>\n",  # a backend's system in the interface
        "unknown/bad.cpp": '#include "runtime/errors.h"\n',  # a folder outside the table
    }
    allowed = {
        "app/good.cpp": '#include "runtime/errors.h"\n#include "toolkit/window.h"\n',
        "toolkit/qt/good.cpp": '#include "toolkit/window.h"\n#include "good.moc"\n#include <QWidget>\n',
        "tests/cli/good.cpp": '#include "catalogue/catalogue.h"\n#include <string>\n',
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**planted, **allowed}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        faults = check(root)
    caught = {fault.split(":")[0] for fault in faults}
    missed = sorted(set(planted) - caught)
    wrong = sorted(caught - set(planted))
    for path in missed:
        print(f"self-test: the planted include in {path} was not caught")
    for path in wrong:
        print(f"self-test: {path} was reported but is allowed")
    return 1 if missed or wrong else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault)
    if not faults:
        print("layering: every include goes down the stack")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
