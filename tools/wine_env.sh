#!/usr/bin/env bash
# A fresh, deterministic, headless wine prefix for the Windows build's
# programs and tests.
#
#   tools/wine_env.sh [--driver null|x11] COMMAND [arguments...]
#       prepares a prefix, runs COMMAND in it, stops wine and removes the
#       prefix; COMMAND's exit status is the script's
#   source tools/wine_env.sh [null|x11]
#       prepares a prefix and leaves it running in the calling shell
#       (WINEPREFIX and the rest exported); call wine_env_stop at the end
#
# The graphics driver: "null" (the default) runs window programs in-process
# without any X server; "x11" draws on $DISPLAY (for screenshots under Xvfb).
# ZINTARO_WINE_DPI sets the screen's pixels per inch (LogPixels, default 96).
#
# What makes a run the same everywhere:
# - a new WINEPREFIX each run, wine's own fonts copied into its Fonts folder
#   (wine 8 does not load them from /usr/share/wine/fonts otherwise), the
#   classic colours and no visual theme (wine 8 turns on a light one);
# - no mono or gecko installers and no menu builder (WINEDLLOVERRIDES): an
#   installed shortcut must not become a desktop entry in the user's real
#   home; no debug output;
# - a fixed locale (wine takes the user locale from LC_MESSAGES, so all of
#   LC_ALL is fixed) and TZ=UTC;
# - one persistent wineserver, and one serial warm-up process before any
#   parallel test: in a cold parallel start one process can hang after it
#   has finished.

_wine_env_die() {
    echo "wine_env.sh: $*" >&2
    return 1
}

# wine_env_start [null|x11]
wine_env_start() {
    local driver=${1:-null}
    case $driver in
    null | x11) ;;
    *) _wine_env_die "the graphics driver is null or x11, not '$driver'" || return ;;
    esac
    local dpi=${ZINTARO_WINE_DPI:-96}
    [[ $dpi =~ ^[1-9][0-9]{1,2}$ ]] || _wine_env_die "ZINTARO_WINE_DPI is a number of pixels per inch, not '$dpi'" || return
    [ -x /usr/lib/wine/wine64 ] || _wine_env_die "needs wine64 (tools/setup.sh test)" || return
    [ -d /usr/share/wine/fonts ] || _wine_env_die "needs fonts-wine (tools/setup.sh test)" || return

    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zintaro-wine-XXXXXX") || return
    export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
    export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
    unset LANGUAGE LC_NUMERIC LC_MESSAGES
    [ "$driver" = null ] && unset DISPLAY WAYLAND_DISPLAY
    local wine=/usr/lib/wine/wine64

    # The prefix itself; wineboot's own dialogs have no display to show on.
    (unset DISPLAY WAYLAND_DISPLAY; "$wine" wineboot -i >/dev/null 2>&1) \
        || _wine_env_die "wineboot failed in $WINEPREFIX" || return
    wineserver -w
    # From here on one server holds the prefix until wine_env_stop.
    wineserver -p || _wine_env_die "cannot start wineserver" || return

    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

    local reg=$WINEPREFIX/zintaro.reg
    cat >"$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
"Graphics"="$driver"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf %08x "$dpi")

[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]
"ThemeActive"="0"

[HKEY_CURRENT_USER\\Control Panel\\Colors]
"ActiveBorder"="192 192 192"
"ActiveTitle"="0 0 128"
"AppWorkSpace"="128 128 128"
"Background"="0 128 128"
"ButtonAlternateFace"="181 181 181"
"ButtonDkShadow"="0 0 0"
"ButtonFace"="192 192 192"
"ButtonHilight"="255 255 255"
"ButtonLight"="192 192 192"
"ButtonShadow"="128 128 128"
"ButtonText"="0 0 0"
"GradientActiveTitle"="16 132 208"
"GradientInactiveTitle"="181 181 181"
"GrayText"="128 128 128"
"Hilight"="0 0 128"
"HilightText"="255 255 255"
"HotTrackingColor"="0 0 128"
"InactiveBorder"="192 192 192"
"InactiveTitle"="128 128 128"
"InactiveTitleText"="192 192 192"
"InfoText"="0 0 0"
"InfoWindow"="255 255 225"
"Menu"="192 192 192"
"MenuBar"="192 192 192"
"MenuHilight"="0 0 128"
"MenuText"="0 0 0"
"Scrollbar"="192 192 192"
"TitleText"="255 255 255"
"Window"="255 255 255"
"WindowFrame"="0 0 0"
"WindowText"="0 0 0"
REG
    "$wine" regedit /S "$reg" >/dev/null 2>&1 || _wine_env_die "cannot write the prefix's registry" || return

    # wineboot started the desktop process before the prefix named its
    # graphics driver, and with the null driver that process cannot make
    # windows: a fresh server starts it again with the driver now named.
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p || _wine_env_die "cannot restart wineserver" || return

    # The serial warm-up: every later process finds wine's services running.
    "$wine" cmd /c exit >/dev/null 2>&1 || _wine_env_die "the warm-up process failed" || return
    export ZINTARO_WINE_DRIVER=$driver
}

wine_env_stop() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    case $WINEPREFIX in
    */zintaro-wine-*) rm -rf "$WINEPREFIX" ;;
    esac
    unset WINEPREFIX
}

if [ "${BASH_SOURCE[0]}" != "$0" ]; then
    wine_env_start "${1:-null}"
    return
fi

set -euo pipefail
driver=null
if [ "${1:-}" = --driver ]; then
    driver=${2:?--driver needs null or x11}
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: tools/wine_env.sh [--driver null|x11] COMMAND [arguments...]" >&2; exit 2; }
trap wine_env_stop EXIT
wine_env_start "$driver"
status=0
"$@" || status=$?
exit $status
