# Sourced by the window checks: a virtual X display, and waiting for the
# game's window and for its quit. Needs $work, a scratch folder; the game's
# process id is $game_pid.

# Starts Xvfb on a free display number with a screen of the size given
# (e.g. 1920x1080) and exports DISPLAY; the server's process id is in
# $xvfb_pid.
start_virtual_display() {
    # Xvfb picks a free display number and writes it to the pipe.
    exec 3> >(cat >"$work/display")
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# Looks TRIES times, PAUSE seconds apart, for the game's visible window
# named "Zipfoot" and puts it in $window. Gives 1, with the reason in $why,
# when the game ends first or no window appears.
wait_for_window() {
    local tries="$1" pause="$2"
    window=""
    for _ in $(seq "$tries"); do
        window="$(xdotool search --onlyvisible --name '^Zipfoot$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || {
            why="the game ended before its window opened"
            return 1
        }
        sleep "$pause"
    done
    why="no window named Zipfoot appeared"
    return 1
}

# Waits TRIES times PAUSE seconds for the game to end after Esc. Gives 1,
# with the reason in $why, when it is still running (it is stopped then) or
# ends with a status other than 0.
wait_for_quit() {
    local tries="$1" pause="$2" status=0
    for _ in $(seq "$tries"); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep "$pause"
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid"
        game_pid=""
        why="the game did not quit on Esc"
        return 1
    fi
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || {
        why="the game quit with status $status"
        return 1
    }
}
