#!/usr/bin/env bash
# Ending the player in a real window under a virtual X server, as viewers
# and desktops do it: a key once the window has the focus and the player
# waits (twenty times in a row, each with status 0 and nothing on standard
# error), and
# SIGTERM, SIGINT and SIGHUP while a presentation waits or works, each
# answered within a fraction of a second with the resume file written, and
# the player ending with status 0.
#
# Usage: run_quit_test.sh KALDER_BINARY
# Skips (exit 77) only when Xvfb is not installed.
set -u

kalder=${1:?usage: run_quit_test.sh KALDER_BINARY}
rounds=${KALDER_QUIT_ROUNDS:-20}

test_name="quit test"
source "$(dirname "$0")/xvfb_common.sh"
require_tools xdotool
start_xvfb

printf 'O4\r\nRF10 10 100 50\r\n' > "$work/one.scr"
printf 'O2\r\nRF10 10 100 50\r\n' > "$work/two.scr"
printf 'one.scr\r\ntwo.scr\r\n' > "$work/kalder.cfg"
# Seconds of drawing without a single look at the input.
awk 'BEGIN { for (i = 0; i < 400000; i++) printf "O%d\r\nRF0 0 639 349\r\n", i % 16 }' > "$work/busy.scr"
printf 'busy.scr\r\n' > "$work/busy.cfg"

start_player() {
    rm -f "$work/resume" "$work/out.txt" "$work/err.txt"
    (cd "$work" && exec "$kalder" "$@" > out.txt 2> err.txt) &
    player_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$player_pid" 2> /dev/null | head -n 1)
    [[ -n $window ]] || fail "no window appeared"
}

# Milliseconds from SENT (date +%s%N) until the player has written its
# resume file, the first thing it does when asked to end: that is how long
# the viewer's request waited. Closing the window and the exit after it
# (with a sanitizer's leak check, seconds on a loaded machine) come later
# and are not the player's answer. Gives up after 30 s.
ms_until_resume_written() {
    for _ in $(seq 3000); do
        [[ -e $work/resume ]] && break
        kill -0 "$player_pid" 2> /dev/null || break
        sleep 0.01
    done
    echo $(( ($(date +%s%N) - $1) / 1000000 ))
}

for round in $(seq "$rounds"); do
    start_player one.scr
    xdotool windowfocus --sync "$window" 2> /dev/null || fail "round $round: cannot focus the window"
    wait_until_waiting || fail "round $round: the player never settled to wait for a key"
    key_that_ends Escape
    wait_for_end 100 || fail "round $round: the player did not end after Esc"
    [[ $status == 0 ]] || fail "round $round: status $status"
    [[ ! -s $work/err.txt ]] || fail "round $round: the player wrote to standard error"
done
echo "Esc once focused and waiting: $rounds of $rounds ended with status 0 and a quiet standard error"

# A screen file built to trap the reader at the block boundary: the skipped
# lines end exactly where the first 16 384 bytes do, and the loop's text
# holds a "b". Esc ends its loop, and the next Esc the player (keys that
# come before the screen starts its loop are discarded, as on DOS, so the
# viewer may have to press a few times while the machine is busy).
python3 -c "open('$work/h.scr','wb').write(b'Q'+b'x'*16383+b'\rb\rz\rl0\r\r')"
start_player h.scr
xdotool windowfocus --sync "$window" 2> /dev/null
for press in $(seq 20); do
    # As a viewer would click into the window first if it had lost the focus.
    xdotool windowfocus "$window" 2> /dev/null
    key_that_ends Escape
    wait_for_end 5 && break
done
[[ -z $player_pid ]] ||
    fail "the trap file kept the player from ending on Esc (focus on $(xdotool getwindowfocus 2> /dev/null), window $window)"
[[ $status == 0 ]] || fail "the trap file: status $status"
echo "trap file at the block boundary: ended after $press Esc presses, status 0"

# A presentation on its second screen (N in the menu bar), waiting; then
# one busy drawing.
for signal in TERM INT HUP; do
    for list in kalder.cfg busy.cfg; do
        start_player "$list"
        if [[ $list == kalder.cfg ]]; then
            xdotool windowfocus --sync "$window" 2> /dev/null
            wait_until_waiting || fail "SIG$signal ($list): the first screen never waited for a key"
            xdotool key n
            wait_until_waiting || fail "SIG$signal ($list): the second screen never waited for a key"
            expected_resume=2
        else
            sleep 0.5
            expected_resume=1
        fi
        kill -0 "$player_pid" 2> /dev/null || fail "SIG$signal ($list): the player ended too early"
        sent=$(date +%s%N)
        kill -s "$signal" "$player_pid"
        took_ms=$(ms_until_resume_written "$sent")
        wait_for_end 300 || fail "SIG$signal ($list): the player did not end within 30 s"
        [[ $status == 0 ]] || fail "SIG$signal ($list): status $status"
        # A fraction of a second on a quiet machine; the limit leaves room
        # for a loaded CI machine and still catches a player that waits for
        # its work to finish (the busy screen draws for far longer).
        (( took_ms < 2500 )) || fail "SIG$signal ($list): took $took_ms ms to answer"
        [[ $(tr -d '\r\n' < "$work/resume" 2> /dev/null) == "$expected_resume" ]] ||
            fail "SIG$signal ($list): resume file holds '$(cat "$work/resume" 2> /dev/null)'"
        echo "SIG$signal while $([[ $list == busy.cfg ]] && echo drawing || echo waiting): answered in $took_ms ms, ended with status 0, resume $expected_resume"
    done
done
# SIGTERM while the presentation waits for a program it started: the
# player ends as quickly, and the program (here the tests' probe, asleep
# for 20 s) does not outlive it.
probe="$(dirname "$kalder")/program_probe"
if [[ -x $probe ]]; then
    mkdir -p "$work/bin"
    cp "$probe" "$work/bin/GAME.EXE"
    printf 's GAME.EXE\r\nO2\r\nRF10 10 100 50\r\n' > "$work/prog.scr"
    printf 'prog.scr\r\n' > "$work/prog.cfg"
    rm -f "$work/probe.txt"
    PATH="$work/bin:$PATH" PROBE_OUT="$work/probe.txt" PROBE_SLEEP_MS=20000 start_player prog.cfg
    for _ in $(seq 100); do grep -q '^end$' "$work/probe.txt" 2> /dev/null && break; sleep 0.05; done
    child_pid=$(sed -n 's/^pid //p' "$work/probe.txt" 2> /dev/null)
    [[ -n $child_pid ]] || fail "the program of prog.scr did not start"
    sent=$(date +%s%N)
    kill -s TERM "$player_pid"
    took_ms=$(ms_until_resume_written "$sent")
    wait_for_end 300 || fail "SIGTERM while a program runs: the player did not end within 30 s"
    [[ $status == 0 ]] || fail "SIGTERM while a program runs: status $status"
    (( took_ms < 2500 )) || fail "SIGTERM while a program runs: took $took_ms ms to answer"
    ! kill -0 "$child_pid" 2> /dev/null || fail "SIGTERM while a program runs: the program outlived the player"
    echo "SIGTERM while a program runs: answered in $took_ms ms, ended with status 0, the program gone"
else
    echo "no probe program beside the player: the case of a running program is left out"
fi
echo "quit test passed"
