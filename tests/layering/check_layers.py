#!/usr/bin/env python3
"""Checks the one-way stack: every quoted include of every source names a
folder that the including folder may use, and no folder below the windows
sees a window system. USES below is the one table of the stack; the targets'
links and the README's Layout table are held against it too.

    check_layers.py ROOT [--links FILE] [--readme README]
        check the includes of the tree at ROOT; with --links, also that every
        target links only folders its own may use (FILE: the build's
        layer_links.tsv, see cmake/ZintaroLayers.cmake); with --readme, that
        the Builds on column of the Layout table names what USES says
    check_layers.py --self-test   plant bad includes, links and rows, expect failures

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
    "toolkit/dom": ["toolkit"],
    "about": ["toolkit", "resources"],
    "app": ["about", "toolkit", "convert"],
    "tests/support": ["convert"],
    "tests/runtime": ["runtime", "tests/support"],
    "tests/catalogue": ["catalogue", "tests/support"],
    "tests/convert": ["convert", "tests/support"],
    "tests/cli": ["cli", "tests/catalogue", "tests/support"],
    "tests/resources": ["resources/pictures", "resources", "tests/support"],
    "tests/toolkit": ["toolkit/qt", "tests/support"],
    "tests/about": ["about", "toolkit/qt", "tests/support"],
    "tests/app": ["app", "toolkit/qt", "tests/support"],
    "tests/win32": ["app", "toolkit/win32", "tests/support", "tests/forms"],
    "tests/dom": ["toolkit"],
    "tests/forms": ["app", "about", "toolkit", "convert", "tests/support"],
    "tests/forms/qt": ["tests/forms", "toolkit/qt"],
    "tests/forms/win32": ["tests/forms", "toolkit/win32", "tests/win32"],
    "tests/forms/dom": ["tests/forms", "toolkit/dom"],
    "fuzz": ["cli", "tests/support"],
    "bench": ["convert"],
    "web": ["convert"],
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
    "app", "about", "toolkit", "tests/forms",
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


def check_links(root, lines):
    """Each line: target, folder, sources and links ('|' between them), as
    cmake/ZintaroLayers.cmake writes them. A target's folders are those of its
    sources (or its own folder without any); it may link a target of ours only
    where that target holds a folder its folders may use (the toolkit's
    target holds its interface and the backend behind it)."""
    root = os.path.realpath(root)

    def folders(directory, sources):
        found = set()
        for path in sources or [os.path.join(directory, "CMakeLists.txt")]:
            relative = os.path.relpath(os.path.realpath(path), root).replace(os.sep, "/")
            if not relative.startswith("../"):
                found.add(owner(relative))
        found.discard(None)
        return found

    targets = {}
    for line in lines:
        name, directory, sources, links = (line.rstrip("\n").split("\t") + [""] * 4)[:4]
        if name:
            targets[name] = (folders(directory, [s for s in sources.split("|") if s]),
                             [link for link in links.split("|") if link])
    faults = []
    for name, (own, links) in sorted(targets.items()):
        allowed = set(own).union(*(closure(folder) for folder in own))
        for link in sorted(set(links)):
            if link not in targets:
                continue  # a library from outside: the include check sees it
            held = targets[link][0]
            if held and not held & allowed:
                faults.append(f"target {name} ({', '.join(sorted(own))}/) links {link}, "
                              f"which is in {', '.join(sorted(held))}/")
    return faults


FOLDER_CELL = re.compile(r"^`([a-z/]+)/`$")
FOLDER_WORD = re.compile(r"[a-z]+(?:/[a-z0-9]+)*")


def check_readme(text):
    """The Layout table's rows whose first cell is one folder of the table:
    the last cell (Builds on) must name exactly the folders USES gives it."""
    faults = []
    seen = set()
    for line in text.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not FOLDER_CELL.match(cells[0]):
            continue
        folder = FOLDER_CELL.match(cells[0]).group(1)
        if folder not in USES:
            continue
        seen.add(folder)
        named = {word for word in FOLDER_WORD.findall(cells[-1]) if word in USES}
        if named != set(USES[folder]):
            faults.append(f"README: {folder}/ builds on {', '.join(sorted(USES[folder])) or 'nothing of ours'}, "
                          f"not {', '.join(sorted(named)) or 'nothing'}")
    if not seen:
        faults.append("README: no Layout table with a row for a folder")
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

    # A link upwards (catalogue to convert) is caught; links down the stack,
    # to outside libraries and to folders outside the tree are not.
    root = "/src"
    links = [
        "cat\t/src/catalogue\t/src/catalogue/catalogue.cpp\tconv|run|Qt6::Core",
        "conv\t/src/convert\t/src/convert/conversion.cpp\tcat|run|opts",
        "run\t/src/runtime\t/src/runtime/extended.h\topts",
        "opts\t/src\t\t",
    ]
    link_faults = check_links(root, links)
    if len(link_faults) != 1 or not link_faults[0].startswith("target cat "):
        print(f"self-test: the link check reported {link_faults}, not the upward link of cat")
        wrong.append("links")
    # A row that names a folder more or one less than the table is caught.
    rows = "| `catalogue/` | x | runtime |\n| `convert/` | x | catalogue |\n| `cli/` | x | convert, resources, about |\n"
    row_faults = check_readme(rows)
    if sorted(fault.split()[1] for fault in row_faults) != ["cli/", "convert/"]:
        print(f"self-test: the README check reported {row_faults}, not convert/ and cli/")
        wrong.append("readme")
    return 1 if missed or wrong else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    args = argv[1:]
    options = dict(zip(args[1::2], args[2::2]))
    if len(args) % 2 != 1 or not set(options) <= {"--links", "--readme"}:
        print(__doc__)
        return 2
    faults = check(args[0])
    if "--links" in options:
        with open(options["--links"], encoding="utf-8") as links:
            faults += check_links(args[0], links.readlines())
    if "--readme" in options:
        with open(options["--readme"], encoding="utf-8") as readme:
            faults += check_readme(readme.read())
    for fault in faults:
        print(fault)
    if not faults:
        print("layering: every include goes down the stack")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
