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

# Waits until the player sleeps in a wait for input: its state is S and it
# used no CPU over five looks 0.1 s apart (at most 30 s). A key sent before
# may come while the screen still draws, and a screen discards the keys
# typed ahead of its wait, as the old program did, so the test would depend
# on who wins the race. False when the player is gone or never settles.
wait_until_waiting() {
    local settled=0 last= state ticks
    for _ in $(seq 300); do
        read -r state ticks < <(awk '{ print $3, $14 + $15 }' "/proc/$player_pid/stat" 2> /dev/null) || return 1
        if [[ $state == S && $ticks == "$last" ]]; then
            (( ++settled >= 5 )) && return 0
        else
            settled=0
        fi
        last=$ticks
        sleep 0.1
    done
    return 1
}

# Sends a key that ends the player. xdotool sends the key's release after
# the press; when the press has already closed the window, the X server
# answers xdotool (not the player) with BadWindow, and xdotool says so and
# exits with status 1. That complaint is ignored; any other is a failure.
key_that_ends() {
    xdotool key "$@" 2> "$work/xdotool.err" && return 0
    grep -q 'BadWindow' "$work/xdotool.err" && ! grep -v -e 'BadWindow' -e 'Major opcode' -e 'Serial number' \
        -e 'X Error of failed request' -e 'Resource id' "$work/xdotool.err" | grep -q . ||
        fail "xdotool key $*: $(cat "$work/xdotool.err")"
}
