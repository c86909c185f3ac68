# Shared by the window tests, sourced after setting test_name (as in
# "window test") and kalder: failure reports, a virtual X server of our own
# with a work folder, clean-up at exit, and waiting for the player to end.

fail() {
    echo "$test_name FAILED: $*" >&2
    if [[ -n ${work:-} && -f $work/err.txt ]]; then
        echo "--- player stderr ---" >&2
        head -c 4000 "$work/err.txt" >&2
    fi
    exit 1
}

# Skips the test (exit 77) when Xvfb is missing; fails when another of
# `tools` is. Sets kalder to an absolute path.
require_tools() {
    if ! command -v Xvfb > /dev/null; then
        echo "$test_name SKIPPED: Xvfb is not installed"
        exit 77
    fi
    local tool
    for tool in "$@"; do
        command -v "$tool" > /dev/null || fail "$tool is not installed (packages xdotool, x11-utils, imagemagick)"
    done
    [[ -x $kalder ]] || fail "no player at $kalder"
    kalder=$(cd "$(dirname "$kalder")" && pwd)/$(basename "$kalder")
}

cleanup() {
    [[ -n ${player_pid:-} ]] && kill -9 "$player_pid" 2> /dev/null
    [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}

# A work folder and a free display: Xvfb picks one itself and tells it on
# a file descriptor. Exports DISPLAY.
start_xvfb() {
    work=$(mktemp -d /tmp/kalder-window-XXXXXX)
    xvfb_pid=
    player_pid=
    trap cleanup EXIT
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        kill -0 "$xvfb_pid" 2> /dev/null || fail "Xvfb did not start: $(head -c 500 "$work/xvfb.log")"
        sleep 0.1
    done
    [[ -s $work/display ]] || fail "Xvfb named no display"
    export DISPLAY=:$(head -n 1 "$work/display")
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# Waits up to $1 tenths of a second for the player to end; then sets
# status and clears player_pid. False when it is still running.
wait_for_end() {
    status=
    for _ in $(seq "$1"); do
        if ! kill -0 "$player_pid" 2> /dev/null; then
            wait "$player_pid"
            status=$?
            player_pid=
            return 0
        fi
        sleep 0.1
    done
    return 1
}
