# Sourced by the window checks: starts Xvfb on a free display number with a
# screen of the size given (e.g. 1920x1080) and exports DISPLAY; the
# server's process id is in $xvfb_pid. Needs $work, a scratch folder.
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
