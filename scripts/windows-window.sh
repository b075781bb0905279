#!/usr/bin/env bash
# Optional check of the Windows build in a real window: under Wine on a
# virtual X display, zipfoot.exe opens its window on the title screen, and
# Esc quits it with status 0. A picture of the window is left in
# build-windows/window-check.png to look at.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
scripts/deps.sh xvfb xdotool xauth x11-apps
scripts/windows-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target zipfoot

work="$(mktemp -d /tmp/zipfoot-window.XXXXXX)"
export WINEPREFIX="$work/wine"
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source scripts/virtual-display.sh
start_virtual_display 1600x1000

mkdir -p "$work/game"
cp build-windows/zipfoot.exe "$work/game/"
cd "$work/game"
SDL_VIDEODRIVER=windows SDL_AUDIODRIVER=dummy "$root/scripts/windows-run.sh" zipfoot.exe &
game_pid=$!

wait_for_window 300 0.2 || {
    echo "$why"
    exit 1
}
echo "window $window: $(xdotool getwindowgeometry "$window" | tail -n 1 | sed 's/^ *//')"
sleep 2  # let the title screen draw
xwd -root -silent | convert-im6.q16 xwd:- "$root/build-windows/window-check.png" 2>/dev/null ||
    xwd -root -silent >"$root/build-windows/window-check.xwd"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
wait_for_quit 100 0.1 || {
    echo "$why"
    exit 1
}
echo "window opened on the title screen; Esc quit with status 0"
