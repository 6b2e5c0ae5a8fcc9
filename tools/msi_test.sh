#!/usr/bin/env bash
# The Windows installer under wine, in a fresh prefix, silently as a
# deployment tool runs it: each case installs one package and then another
# over it, checks what is installed, uninstalls and checks that nothing is
# left. The packages of other versions are built from the same executables
# by the msi target's script (BUILD/zintaro_msi.cmake).
#
#   tools/msi_test.sh [BUILD]     (default build/mingw, after its msi target)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
tree=$(realpath "${1:-build/mingw}")
msi=$(ls "$tree"/packages/zintaro-*-win64.msi)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
homepage=$(sed -n 's/^ZINTARO_HOMEPAGE:STRING=//p' "$tree/CMakeCache.txt")
maker=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "Manufacturer" {print $2}')
[ -n "$version" ] && [ -n "$maker" ] || { echo "msi_test.sh: no version or maker for $msi" >&2; exit 2; }

work=$(mktemp -d)
source "$here/wine_env.sh" null
trap 'wine_env_stop; rm -rf "$work"' EXIT
wine=/usr/lib/wine/wine64
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Zintaro"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

fail() {
    echo "msi_test.sh: $*" >&2
    exit 1
}

# Packages by name, each with the files it holds in $work/NAME: the
# build's, and the others from the same executables.
cp "$msi" "$work/current.msi"
cp -r "$tree/msi-stage" "$work/current"
build() { # name version
    cmake -DVERSION="$2" -DOUTPUT="$work/$1.msi" -DSTAGE="$work/$1" \
        -P "$tree/zintaro_msi.cmake" >/dev/null
}
build older 2.9.0.0
build rebuilt "$version"
build tweaked "${version%.*}.$((${version##*.} + 1))"

# msiexec OPTION PACKAGE-OR-CODE: its exit status; the log in $work/log.txt.
msiexec() {
    local status=0
    (cd "$work" && "$wine" msiexec "$1" "$2" /qn /l*v log.txt) || status=$?
    echo $status
}

# The Zintaro uninstall entries, one line each: code, version, and the
# other values as name=value.
entries() {
    "$wine" reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | python3 -c '
import sys
entries, key = {}, None
for line in sys.stdin:
    if line.startswith("HKEY_"):
        key = line.strip().rsplit("\\", 1)[-1]
        entries[key] = {}
    elif key and line.startswith("    "):
        parts = line.strip().split(None, 2)
        entries[key][parts[0]] = parts[2] if len(parts) > 2 else ""
for key, values in entries.items():
    if values.get("DisplayName") == "Zintaro":
        print(key, values.get("DisplayVersion", ""),
              " ".join(n + "=" + v.replace(" ", "%20") for n, v in values.items()))'
}

# Everything of the prefix that an install could leave: its files, and its
# registry's mentions of the product.
snapshot() {
    (cd "$drive" && find . -path ./windows/temp -prune -o -path ./users/*/Temp -prune -o -print | sort)
    (cd "$work" && "$wine" regedit /E registry.reg >/dev/null 2>&1) || fail "cannot export the registry"
    iconv -f UTF-16LE -t UTF-8 "$work/registry.reg" | tr -d '\r' | grep -i 'zintaro' || true
}

# The installed product in full: the entry, the files, the shortcut, the
# converter.
check_installed() { # package, expected version
    local package=$1
    shift
    local found
    found=$(entries)
    [ "$(echo "$found" | grep -c .)" = 1 ] || fail "uninstall entries: ${found:-none}, not one"
    read -r _ shown values <<<"$found"
    [ "$shown" = "$1" ] || fail "the entry's version is $shown, not $1"
    local installed
    installed=$(cd "$folder" && ls | sort | tr '\n' ' ')
    [ "$installed" = "LICENSE.txt README.md zintaro-convert.exe zintaro.exe " ] \
        || fail "Program Files\\Zintaro holds '$installed'"
    for file in "$work/$package"/Zintaro/*; do
        cmp -s "$file" "$folder/$(basename "$file")" || fail "$(basename "$file") differs from the build's"
    done
    local kib
    kib=$(du -b "$folder"/* | awk '{s += $1} END {print int((s + 1023) / 1024)}')
    local expected=(
        "DisplayName=Zintaro" "DisplayVersion=$1" "Publisher=${maker// /%20}"
        "URLInfoAbout=$homepage" "DisplayIcon=C:\\Program%20Files\\Zintaro\\zintaro.exe,0"
        "InstallLocation=C:\\Program%20Files\\Zintaro\\" "EstimatedSize=0x$(printf %x "$kib")"
    )
    for value in "${expected[@]}"; do
        [[ " $values " == *" $value "* ]] || fail "the entry has no $value: $values"
    done

    # One shortcut, to the program itself (not advertised), with its icon.
    local links
    links=$(find "$drive/ProgramData" "$drive/users" -name 'Zintaro.lnk')
    [ "$(echo "$links" | grep -c .)" = 1 ] || fail "Start-menu shortcuts: ${links:-none}"
    python3 - "$links" "$drive" <<'PY' || fail "the shortcut is wrong"
import os, struct, sys
data = open(sys.argv[1], "rb").read()
size, = struct.unpack_from("<I", data, 0)
flags, = struct.unpack_from("<I", data, 20)
assert size == 0x4C, "not a shell link"
assert not flags & 0x1000, "an advertised shortcut"
assert flags & 0x2 and flags & 0x40, "no target path or no icon"
offset = 0x4C
if flags & 0x1:  # the item list
    offset += 2 + struct.unpack_from("<H", data, offset)[0]
info = offset
base = info + struct.unpack_from("<I", data, info + 16)[0]
target = data[base:data.index(b"\0", base)].decode("latin-1")
assert target == r"C:\Program Files\Zintaro\zintaro.exe", target
offset = info + struct.unpack_from("<I", data, info)[0]
for bit in (0x4, 0x8, 0x10, 0x20):  # name, relative path, folder, arguments
    if flags & bit:
        offset += 2 + 2 * struct.unpack_from("<H", data, offset)[0]
length, = struct.unpack_from("<H", data, offset)
icon = data[offset + 2:offset + 2 + 2 * length].decode("utf-16-le").rstrip("\0")
assert icon.lower().endswith(".ico"), icon
path = os.path.join(sys.argv[2], *icon[3:].split("\\"))
assert os.path.isfile(path), "no icon file " + icon
PY

    local answer
    answer=$("$wine" "$folder/zintaro-convert.exe" --decimal-mark . 3 21 11 1 | tr -d '\r')
    [ "$answer" = 3.28083989501312 ] || fail "the installed converter answered '$answer'"
}

# Windows always has its installer's cache folder; wine makes it at the first
# install.
mkdir -p "$drive/windows/Installer"
before=$(snapshot)
[ -z "$(entries)" ] || fail "the fresh prefix already has an entry"

# first package, second package, the second's exit status (msiexec's
# 1603, "fatal error", reaches the shell as its low byte), the version left
# installed.
cases=(
    "current -        0    $version"
    "older   current  0    $version"
    "current rebuilt  0    $version"
    "current tweaked  0    ${version%.*}.$((${version##*.} + 1))"
    "current older    1603 $version"
)
for case in "${cases[@]}"; do
    read -r first second status left <<<"$case"
    echo "== $first, then $second"
    start=$SECONDS
    [ "$(msiexec /i "$first.msi")" = 0 ] || fail "$first.msi did not install: $(tail -5 "$work/log.txt")"
    if [ "$second" != - ]; then
        got=$(msiexec /i "$second.msi")
        [ "$got" = $((status % 256)) ] || fail "$second.msi over $first.msi: exit status $got, not $status"
        # Windows shows the launch condition's message; wine's log leaves it
        # out, so the package is asked.
        if [ "$status" != 0 ]; then
            msiinfo export "$work/$second.msi" LaunchCondition | tr -d '\r' \
                | grep -q $'^NOT NEWERFOUND\tA newer version of Zintaro is already installed' \
                || fail "the refusal does not say why"
        fi
    fi
    last=$second
    if [ "$second" = - ] || [ "$status" != 0 ]; then last=$first; fi
    check_installed "$last" "$left"
    read -r code _ <<<"$(entries)"
    [ "$(msiexec /x "$code")" = 0 ] || fail "uninstalling $code failed"
    after=$(snapshot)
    [ "$before" = "$after" ] || fail "the uninstall left: $(diff <(echo "$before") <(echo "$after") || true)"
    echo "   ok ($((SECONDS - start)) s)"
done
echo "$(basename "$msi"): $(stat -c %s "$msi") bytes; installed, upgraded and uninstalled under wine"
