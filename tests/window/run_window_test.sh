#!/usr/bin/env bash
# The player in a real window under a virtual X server: a screen file draws
# known shapes, the window is captured and checked pixel by pixel, Print
# Screen saves an indexed PNG, idle CPU while the player waits for a key is
# measured, and a real key press ends the player with its closing banner.
#
# Usage: run_window_test.sh KALDER_BINARY
# Skips (exit 0 with a note) only when Xvfb is not installed; any other
# missing piece is a failure.
set -u

kalder=${1:?usage: run_window_test.sh KALDER_BINARY}
idle_limit_percent=2
# Ticks are 10 ms: over 3 s the limit is 6 ticks, and a player that polls
# instead of sleeping spends hundreds.
idle_seconds=3

fail() {
    echo "window test FAILED: $*" >&2
    if [[ -n ${work:-} && -f $work/err.txt ]]; then
        echo "--- player stderr ---" >&2
        head -c 4000 "$work/err.txt" >&2
    fi
    exit 1
}

if ! command -v Xvfb > /dev/null; then
    echo "window test SKIPPED: Xvfb is not installed"
    exit 77
fi
for tool in xdotool import identify; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (packages xdotool, imagemagick)"
done
[[ -x $kalder ]] || fail "no player at $kalder"
kalder=$(cd "$(dirname "$kalder")" && pwd)/$(basename "$kalder")

work=$(mktemp -d /tmp/kalder-window-XXXXXX)
xvfb_pid=
player_pid=
cleanup() {
    [[ -n $player_pid ]] && kill "$player_pid" 2> /dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A free display: Xvfb picks one itself and tells it on a file descriptor.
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

# Mode 16 (640 x 350, the player's first choice): a red box, a green box
# and a yellow circle on black.
printf 'O4\r\nRF10 10 100 50\r\nO2\r\nRF300 150 500 300\r\nO14\r\nC200 100 40\r\n' > "$work/shapes.scr"
(cd "$work" && exec "$kalder" shapes.scr > out.txt 2> err.txt) &
player_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^kalder$' | head -n 1)
[[ -n $window ]] || fail "no window named kalder appeared"

# The colour at mode pixel (x, y) of a picture: a window capture, where the
# screen sits 4:3 in a letterbox, or a screenshot at mode resolution.
mode_w=640
mode_h=350
color_at() {
    local file=$1 mx=$2 my=$3 w h pw ph px py
    read -r w h < <(identify -format '%w %h\n' "$file")
    if (( w == mode_w && h == mode_h )); then
        px=$mx
        py=$my
    else
        pw=$(( w * 3 <= h * 4 ? w : h * 4 / 3 ))
        ph=$(( pw * 3 / 4 ))
        px=$(( (w - pw) / 2 + (2 * mx + 1) * pw / (2 * mode_w) ))
        py=$(( (h - ph) / 2 + (2 * my + 1) * ph / (2 * mode_h) ))
    fi
    identify -format "%[fx:int(255*p{$px,$py}.r+0.5)],%[fx:int(255*p{$px,$py}.g+0.5)],%[fx:int(255*p{$px,$py}.b+0.5)]" "$file"
}

# Points well inside each shape, one on the circle's outline, and black
# ground inside and outside the circle.
expected=(
    "55 30 170,0,0"
    "400 225 0,170,0"
    "240 100 255,255,85"
    "200 100 0,0,0"
    "600 20 0,0,0"
)
check_picture() {
    local file=$1 entry mx my want got
    for entry in "${expected[@]}"; do
        read -r mx my want <<< "$entry"
        got=$(color_at "$file" "$mx" "$my")
        if [[ $got != "$want" ]]; then
            mismatch="mode pixel ($mx,$my) is $got, expected $want"
            return 1
        fi
    done
}

# The window may show before the screen is drawn: look again for a while.
mismatch="no capture"
shown=
for _ in $(seq 50); do
    if import -window "$window" "$work/capture.png" 2> /dev/null && check_picture "$work/capture.png"; then
        shown=yes
        break
    fi
    sleep 0.2
done
[[ -n $shown ]] || fail "the window does not show the screen: $mismatch"
echo "window picture: checked ${#expected[@]} points"

xdotool windowfocus --sync "$window" 2> /dev/null || fail "cannot focus the window"

# Print Screen: an indexed PNG of the screen itself, at mode resolution.
xdotool key Print
for _ in $(seq 50); do
    [[ -s $work/kalder-1.png ]] && break
    sleep 0.1
done
[[ -s $work/kalder-1.png ]] || fail "Print Screen saved no kalder-1.png"
sleep 0.2
read -r type w h < <(identify -format '%[type] %w %h\n' "$work/kalder-1.png")
[[ $type == Palette && $w == 640 && $h == 350 ]] || fail "screenshot is $type $w x $h, expected Palette 640 x 350"
check_picture "$work/kalder-1.png" || fail "screenshot: $mismatch"
echo "screenshot: indexed 640 x 350, checked ${#expected[@]} points"

# Idle CPU while the player waits for a key: user and system time from
# /proc over a few seconds.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$player_pid/stat"; }
before=$(cpu_ticks) || fail "the player is gone"
sleep "$idle_seconds"
after=$(cpu_ticks) || fail "the player ended while waiting for a key"
hz=$(getconf CLK_TCK)
percent=$(awk -v t=$(( after - before )) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
echo "idle CPU while waiting for a key: $percent% of a core over $idle_seconds s"
awk -v p="$percent" -v limit="$idle_limit_percent" 'BEGIN { exit !(p <= limit) }' ||
    fail "idle CPU $percent% is above $idle_limit_percent%"

# A real key press (XTEST, as from a keyboard) ends the wait.
xdotool windowfocus --sync "$window" 2> /dev/null
xdotool key Return
status=
for _ in $(seq 300); do
    if ! kill -0 "$player_pid" 2> /dev/null; then
        wait "$player_pid"
        status=$?
        break
    fi
    sleep 0.1
done
[[ -n $status ]] || fail "the player did not end after the key press"
player_pid=
[[ $status == 0 ]] || fail "the player ended with status $status"
banner_top="╔$(printf '═%.0s' $(seq 52))╗"
grep -qF "$banner_top" "$work/out.txt" || fail "no closing banner on standard output: $(head -c 600 "$work/out.txt")"
echo "key press ended the player with status 0 and its closing banner"
echo "window test passed"
