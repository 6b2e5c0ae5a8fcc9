#!/usr/bin/env bash
# Screenshots of the real Win32 main window and About box: the Windows build's
# zintaro.exe under wine's X11 driver on a virtual screen (Xvfb), in a fresh
# prefix with the classic colours (tools/wine_env.sh).
#
#   tools/win32_screenshots.sh [zintaro.exe] [output folder]
# Writes main_window.png and about_box.png (the whole 800 x 600 screen).
# ZINTARO_WINE_DPI=144 (and so on) takes them at another screen setting.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
exe=$(realpath "${1:-build/mingw/app/zintaro.exe}")
out=$(realpath -m "${2:-build/mingw/screenshots}")
mkdir -p "$out"
for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || { echo "win32_screenshots.sh needs $tool" >&2; exit 1; }
done

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cleanup() {
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Sourced so that the prefix lives until this script ends.
source "$here/wine_env.sh" x11
trap 'cleanup; wine_env_stop' EXIT

shot() {
    xwd -root -display "$DISPLAY" | python3 "$here/lib/xwd_to_png.py" "$out/$1"
    echo "$out/$1"
}

/usr/lib/wine/wine64 "$exe" &
program=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Zintaro v3.0$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the main window never appeared" >&2; exit 1; }
sleep 1
shot main_window.png
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --window "$window" alt+a
for _ in $(seq 50); do
    about=$(xdotool search --name '^About$' 2>/dev/null | head -1) && [ -n "$about" ] && break
    sleep 0.2
done
sleep 1
shot about_box.png
