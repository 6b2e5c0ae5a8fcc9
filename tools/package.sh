#!/usr/bin/env bash
# The two Debian packages, built, checked and used as a person installing
# them would:
#   1. cpack builds zintaro and zintaro-convert from one build tree;
#   2. lintian checks both and fails on any error or warning (overrides, each
#      with its reason, are in cmake/lintian-overrides);
#   3. dpkg -i installs both; zintaro-convert --version and a conversion run
#      from /usr/bin; the installed zintaro starts under Xvfb and its window
#      shows the first result; desktop-file-validate and appstreamcli check
#      the installed desktop entry and metainfo; hardening-check checks both
#      installed programs;
#   4. dpkg -r removes both, and nothing that they installed is left;
#   5. apt installs both into a fresh minimal Debian 12 (mmdebstrap, made by
#      tools/lib/debian_root.sh), resolving their dependencies from Debian's
#      archive; there the converter runs, and the window opens on this
#      machine's Xvfb, shows its first result and draws its texts in
#      Liberation Sans, the font the program asks for.
#
#   tools/package.sh [BUILD_DIR]
#
# BUILD_DIR is a configured tree to package (the test run passes its main
# build, which is built with the same flags); without it the packages are
# built in build/package (the preset package). Installing needs root: sudo when not root. Prints
# the package sizes, their dependencies and lintian's and hardening-check's
# reports.
set -euo pipefail
source "$(dirname "$0")/lib/prelude.sh"

build=${1:-build/package}
[ $# -eq 0 ] && workflow package
[ -f "$build/CPackConfig.cmake" ] || { echo "package.sh: $build is not a configured tree" >&2; exit 2; }
cmake --build "$build" --parallel "$jobs" >"$build/package-build.log" 2>&1 \
    || { tail -n 40 "$build/package-build.log" >&2; echo "package.sh: the build failed" >&2; exit 1; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
packages=(zintaro zintaro-convert)
work=$(mktemp -d)
program_pid=
installed=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    stop_xvfb
    # Whatever failed, the machine is left without the packages.
    [ -n "$installed" ] && as_root dpkg -r "${packages[@]}" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "package.sh: $*" >&2
    exit 1
}

echo "--- cpack"
out=$build/packages
rm -f "$out"/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=()
for p in "${packages[@]}"; do
    deb=$(find "$out" -maxdepth 1 -name "${p}_*.deb" | head -n1)
    [ -n "$deb" ] || fail "cpack made no package $p"
    debs+=("$deb")
    printf '%s: %s bytes, installed %s KiB\n  Depends: %s\n' "$(basename "$deb")" \
        "$(stat -c %s "$deb")" "$(dpkg-deb -f "$deb" Installed-Size)" "$(dpkg-deb -f "$deb" Depends)"
done
# The converter is built on the core alone: nothing of Qt or X may reach it.
if dpkg-deb -f "${debs[1]}" Depends | grep -Eqi 'qt|libx|libgl|fontconfig'; then
    fail "zintaro-convert depends on window-system libraries"
fi

echo "--- lintian"
# Info tags are shown but do not fail; errors and warnings do.
lint=0
lintian --fail-on error,warning --display-info "${debs[@]}" >"$work/lintian.log" 2>&1 || lint=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lint" -eq 0 ] || fail "lintian reported errors or warnings"

echo "--- install"
for p in "${packages[@]}"; do
    if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
        echo "removing the $p installed before"
        as_root dpkg -r "$p" >/dev/null
    fi
done
installed=yes
as_root env DEBIAN_FRONTEND=noninteractive dpkg -i "${debs[@]}" >"$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
for p in "${packages[@]}"; do
    dpkg -L "$p" >"$work/$p.files"
done

echo "--- the installed converter"
version=$(/usr/bin/zintaro-convert --version) || fail "zintaro-convert --version failed"
[ "$version" = "zintaro-convert 3.0" ] || fail "zintaro-convert --version printed '$version'"
result=$(LC_ALL=C.UTF-8 /usr/bin/zintaro-convert Linear "metre [m]" "foot [ft]" 1)
[ "$result" = 3.28083989501312 ] || fail "1 metre in feet gave '$result'"
echo "$version; 1 m = $result ft"

echo "--- the installed window program"
start_xvfb
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 /usr/bin/zintaro >"$work/zintaro.log" 2>&1 &
program_pid=$!
# shown_first_result: the window's X id is left in window.
window=
shown_first_result() {
    local shown=
    window=$(timeout 30 xdotool search --sync --name '^Zintaro v3\.0$' | head -n1) || true
    [ -n "$window" ] || { echo "no window 'Zintaro v3.0' within 30 s" >&2; return 1; }
    # The window opens on the first result. Tab from the measure list to the
    # output box selects its text; copy it and read the clipboard.
    xdotool windowfocus --sync "$window"
    xdotool key Tab Tab Tab ctrl+c
    for _ in $(seq 50); do
        shown=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) || true
        [ -n "$shown" ] && break
        sleep 0.1
    done
    [ "$shown" = 0.00791519434628975 ] || { echo "the output box shows '$shown'" >&2; return 1; }
    echo "window 'Zintaro v3.0' shows $shown"
}
shown_first_result || { cat "$work/zintaro.log" >&2; fail "the installed zintaro did not show its first result"; }
# Asked to stop, it ends at once with status 0, as at the end of a session.
kill -TERM "$program_pid"
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "zintaro did not end within 10 s of SIGTERM"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "zintaro ended with status $status after SIGTERM"
echo "ended with status 0 on SIGTERM"

echo "--- desktop entry and metainfo"
desktop=$(grep '^/usr/share/applications/.*\.desktop$' "$work/zintaro.files" || true)
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' "$work/zintaro.files" || true)
if [ -z "$desktop" ] || [ -z "$metainfo" ]; then
    fail "zintaro installs no desktop entry or no metainfo"
fi
[ "$(basename "$desktop" .desktop)" = "$(basename "$metainfo" .metainfo.xml)" ] \
    || fail "$desktop and $metainfo are not named for one ID"
report=$(desktop-file-validate "$desktop" 2>&1) || { echo "$report" >&2; fail "desktop-file-validate failed"; }
[ -z "$report" ] || { echo "$report" >&2; fail "desktop-file-validate: $desktop"; }
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate: $metainfo"

echo "--- hardening-check"
# Control-flow protection is not required: Debian 12's own start-up files
# (crt1.o, crti.o) carry no IBT/SHSTK note, so no program linked there gets
# one. The window program calls no C library function whose buffer size the
# compiler knows, so it has no checked (__*_chk) call for hardening-check to
# find; the converter, built with the same flags, shows that they are on.
hardening-check --nocfprotection /usr/bin/zintaro-convert || fail "hardening-check: zintaro-convert"
hardening-check --nocfprotection --nofortify /usr/bin/zintaro || fail "hardening-check: zintaro"

echo "--- remove"
as_root dpkg -r "${packages[@]}" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r failed"; }
installed=
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case $status in
        "" | *not-installed) ;;
        *) fail "$p is still known to dpkg after removal: $status" ;;
    esac
    while read -r path; do
        [ "$path" = /. ] && continue
        if [ -d "$path" ] && [ ! -L "$path" ]; then
            # A folder may stay only where another package still owns it.
            dpkg -S "$path" >/dev/null 2>&1 || fail "$p left the folder $path"
        elif [ -e "$path" ] || [ -L "$path" ]; then
            fail "$p left $path"
        fi
    done <"$work/$p.files"
done
echo "removed; nothing left"

echo "--- on a fresh Debian 12"
tarball=$(tools/lib/debian_root.sh) || fail "no fresh Debian root"
root=$work/root
mkdir "$root"
tar -C "$root" -xf "$tarball"
cp "${debs[@]}" "$root/tmp/"
copies=()
for deb in "${debs[@]}"; do
    copies+=("/tmp/$(basename "$deb")")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# in_root COMMAND...: runs COMMAND in the root with /proc, /dev and the X
# sockets of this machine, mounted in a namespace of its own that ends with it.
in_root() {
    as_root unshare --mount --propagation private --fork sh -c '
        root=$1; shift
        mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" &&
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && exec chroot "$root" "$@"' \
        sh "$root" "$@"
}
mkdir -p "$root/tmp/.X11-unix"
in_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "apt-get update failed in the fresh root"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    "${copies[@]}" >>"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "apt-get install failed in the fresh root"; }
echo "installed with $(grep -c '^Setting up' "$work/apt.log") packages in all"
result=$(in_root env LC_ALL=C.UTF-8 /usr/bin/zintaro-convert Linear "metre [m]" "foot [ft]" 1)
[ "$result" = 3.28083989501312 ] || fail "in the fresh root, 1 metre in feet gave '$result'"
echo "the converter: 1 m = $result ft"
# However this section ends, the program ends within two minutes.
in_root env QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/tmp \
    timeout 120 /usr/bin/zintaro >"$work/zintaro-root.log" 2>&1 &
root_pid=$!
shown_first_result || { cat "$work/zintaro-root.log" >&2; fail "in the fresh root zintaro did not show its first result"; }
# The faces the program has opened: FreeType maps each font file it reads.
program=$(xdotool getwindowpid "$window")
faces=$(grep -o '[^/]*\.[ot]t[fc]$' "/proc/$program/maps" | sort -u | tr '\n' ' ' || true)
kill "$program"
wait "$root_pid" 2>/dev/null || true
echo "its faces: $faces"
grep -qw 'LiberationSans-Regular\.ttf' <<<"$faces" \
    || fail "in the fresh root the window draws its texts in ${faces:-no font file}, not Liberation Sans"
