#!/usr/bin/env python3
"""Checks that Windows executables need no DLL but the system's own: the C
and C++ run-time libraries, winpthread and libssp are linked in statically,
so an executable copied alone to any Windows machine starts.

    check_imports.py OBJDUMP PROGRAM.exe...   check each program's import table
    check_imports.py --self-test              a listing naming a mingw DLL must fail

The import table is read from `objdump -p`: one "DLL Name: X" line per DLL.
"""
import re
import subprocess
import sys

# DLLs that every Windows installation has (names compared in lower case).
SYSTEM = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",
    "imm32.dll", "kernel32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll",
    "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll",
    "version.dll", "winmm.dll", "ws2_32.dll",
}

DLL_NAME = re.compile(r"^\s*DLL Name:\s*(\S+)\s*$", re.M)


def foreign(listing):
    """The imported DLLs of one objdump listing that are not the system's."""
    names = DLL_NAME.findall(listing)
    if not names:
        return None
    return sorted(n for n in names if n.lower() not in SYSTEM)


def self_test():
    good = "\n\tDLL Name: KERNEL32.dll\n\tDLL Name: msvcrt.dll\n"
    bad = good + "\tDLL Name: libstdc++-6.dll\n\tDLL Name: libwinpthread-1.dll\n"
    ok = foreign(good) == [] and foreign(bad) == ["libstdc++-6.dll", "libwinpthread-1.dll"]
    ok = ok and foreign("no import table here") is None
    print("check_imports: self-test " + ("passed" if ok else "FAILED"))
    return 0 if ok else 1


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    objdump, programs = argv[1], argv[2:]
    failed = False
    for program in programs:
        listing = subprocess.run([objdump, "-p", program], capture_output=True, text=True,
                                 check=True).stdout
        extra = foreign(listing)
        if extra is None:
            print(f"{program}: no import table found in objdump's listing")
            failed = True
        elif extra:
            print(f"{program}: needs DLLs that Windows does not have: {', '.join(extra)}")
            failed = True
        else:
            names = ", ".join(DLL_NAME.findall(listing))
            print(f"{program}: system DLLs only ({names})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
