#!/usr/bin/env bash
# Optional check of the Linux build in a real window under a real window
# manager (openbox on a virtual X display): the first window opens centred
# at 989 by 708; quick changes of the pixel shape and the border leave the
# client height where it was, in the window and back from fullscreen; Esc
# on the title quits with status 0 and stores the placement. Not part of
# scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
scripts/deps.sh xvfb xdotool xauth x11-utils openbox
cmake --preset default >/dev/null
cmake --build --preset default --target zipfoot

work="$(mktemp -d /tmp/zipfoot-window.XXXXXX)"
xvfb_pid=""
wm_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source scripts/virtual-display.sh
start_virtual_display 1920x1080
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

mkdir -p "$work/game"
cp build/zipfoot "$work/game/"
(cd "$work/game" && SDL_AUDIODRIVER=dummy exec ./zipfoot >/dev/null 2>"$work/errors") &
game_pid=$!

wait_for_window 100 0.1 || {
    echo "$why"
    exit 1
}
sleep 1

# Client position and size, and the frame around it.
client() { xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'; }
frame() { xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
failed=0
read -r x y w h < <(client)
read -r left right top bottom < <(frame)
outer_x=$((x - left))
outer_y=$((y - top))
want_x=$(((1920 - (w + left + right)) / 2))
want_y=$(((1080 - (h + top + bottom)) / 2))
echo "first window: client ${w}x${h} at $x,$y; frame at $outer_x,$outer_y (centred: $want_x,$want_y)"
[ "$w" -eq 989 ] && [ "$h" -eq 708 ] || { echo "FAIL: the first window is not 989x708"; failed=1; }
[ "$outer_x" -eq "$want_x" ] && [ "$outer_y" -eq "$want_y" ] || { echo "FAIL: not centred"; failed=1; }

# Presses the keys a given time apart, then checks that the client height
# is still 708 (a window manager may round the shape by a pixel).
keys_keep_the_height() {
    local what="$1" pause="$2"
    shift 2
    for key in "$@"; do
        xdotool key --window "$window" "$key"
        sleep "$pause"
    done
    sleep 1.5
    read -r x y w h < <(client)
    echo "$what: client ${w}x${h}"
    [ "$h" -ge 707 ] && [ "$h" -le 709 ] || { echo "FAIL: the client height moved"; failed=1; }
}

# The options: 6 changes the pixel shape, 7 the border; quickly, many times.
xdotool key --window "$window" o
sleep 0.3
keys_keep_the_height "after the toggles" 0.1 6 6 7 6 7 7 6 6 7 7 7 6 7 6 6 7 7 6 7 7
# A change of shape while in fullscreen: back in the window, the height stays.
keys_keep_the_height "after a change in fullscreen" 0.5 F11 6 F11

xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" Escape
wait_for_quit 100 0.1 || {
    echo "FAIL: $why"
    failed=1
}
stored="$(grep '^window = ' "$work/game/settings.txt" || true)"
echo "stored: $stored"
case "$stored" in
"window = $want_x, $want_y, "*", 708") ;;
*) echo "FAIL: the stored placement is not the centred one with height 708"; failed=1 ;;
esac
[ "$failed" -eq 0 ] && echo "window check passed"
exit "$failed"
