#!/usr/bin/env bash
# The puzzle in the player's window under a virtual X server: the window
# shows the puzzle's instructions over the player's picture, a key typed
# into the window reaches the puzzle, and the window's close button ends the
# player and the puzzle at once, the resume file written.
#
# Usage: run_puzzle_close_test.sh KALDER_BINARY (the puzzle beside it)
# Skips (exit 77) only when Xvfb is not installed.
set -u

kalder=${1:?usage: run_puzzle_close_test.sh KALDER_BINARY}

test_name="puzzle close test"
source "$(dirname "$0")/xvfb_common.sh"
require_tools xdotool import convert python3
[[ -x $(dirname "$kalder")/puzzle ]] || fail "no puzzle beside the player"
start_xvfb

# Mode 18 in four colour bands, then the puzzle.
printf 'm18\r\nO4\r\nRF0 0 639 119\r\nO2\r\nRF0 120 639 239\r\nO1\r\nRF0 240 639 359\r\nO6\r\nRF0 360 639 479\r\ns PUZZLE.EXE 1\r\n' > "$work/one.scr"
printf 'one.scr\r\n' > "$work/kalder.cfg"

# The colour of the window's pixel (x, y), as "r,g,b".
pixel() {
    import -window "$window" "$work/shot.png" 2> /dev/null || return 1
    convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# Sends the window manager's close request (WM_DELETE_WINDOW), as a
# window's close button does, and says when it went (date +%s%N).
close_window() {
    python3 - "$1" << 'EOF'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
import time
print(time.time_ns())
EOF
}

rm -f "$work/resume"
(cd "$work" && exec "$kalder" kalder.cfg > out.txt 2> err.txt) &
player_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$player_pid" 2> /dev/null | head -n 1)
[[ -n $window ]] || fail "no window appeared"

puzzle_pid=
for _ in $(seq 100); do
    puzzle_pid=$(cat "/proc/$player_pid/task/$player_pid/children" 2> /dev/null | awk '{print $1}')
    [[ -n $puzzle_pid ]] && break
    sleep 0.1
done
[[ -n $puzzle_pid ]] || fail "the puzzle did not start"

# The window is 4:3 at 960 x 720 (or smaller on a small screen): the panel
# covers the top-left 320 x 140 mode pixels, white; the first band is red.
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
read -r width height <<< "$size"
inside_panel_x=$((width * 100 / 640)); inside_panel_y=$((height * 5 / 480))
red_x=$((width * 500 / 640)); red_y=$((height * 60 / 480))
for _ in $(seq 50); do
    [[ $(pixel "$inside_panel_x" "$inside_panel_y") == "255,255,255" ]] && break
    sleep 0.1
done
[[ $(pixel "$inside_panel_x" "$inside_panel_y") == "255,255,255" ]] ||
    fail "the window does not show the puzzle's instructions ($(pixel "$inside_panel_x" "$inside_panel_y"))"
[[ $(pixel "$red_x" "$red_y") == "170,0,0" ]] || fail "the player's picture is not around the instructions"
echo "the window shows the puzzle's instructions over the player's picture"

# A key typed into the window reaches the puzzle: the panel goes and the
# board is scrambled.
xdotool windowfocus --sync "$window" 2> /dev/null
xdotool key space
for _ in $(seq 50); do
    [[ $(pixel "$inside_panel_x" "$inside_panel_y") != "255,255,255" ]] && break
    sleep 0.1
done
[[ $(pixel "$inside_panel_x" "$inside_panel_y") != "255,255,255" ]] || fail "the key did not reach the puzzle"
echo "a key typed into the window reached the puzzle"

sent=$(close_window "$window")
[[ -n $sent ]] || fail "the close request could not be sent"
wait_for_end 60 || fail "the close button did not end the player within 6 s"
took_ms=$(( ($(date +%s%N) - sent) / 1000000 ))
[[ $status == 0 ]] || fail "status $status after the close button"
! kill -0 "$puzzle_pid" 2> /dev/null || fail "the puzzle outlived the player"
[[ $(tr -d '\r\n' < "$work/resume" 2> /dev/null) == 1 ]] || fail "resume file holds '$(cat "$work/resume" 2> /dev/null)'"
# A fraction of a second on a quiet machine (the player alone takes most of
# it); the limit leaves room for a loaded machine running sanitizer builds,
# where the player alone was measured at 2.2 to 2.4 s and with the puzzle at
# 2.4 to 3.3 s, and still catches a player that waits for the puzzle to end
# by itself or is killed.
(( took_ms < 6000 )) || fail "took $took_ms ms to end"
echo "the close button ended the player and the puzzle in $took_ms ms, status 0, resume 1"
echo "puzzle close test passed"
