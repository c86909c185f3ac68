#!/usr/bin/env bash
# The player in a real window under a virtual X server without a window
# manager, driven by real key and mouse events (XTEST), its window captured
# and checked pixel by pixel:
#   - the title names the presentation; the picture is drawn 4:3;
#   - sharp scaling (the default) at 960 x 720 draws 1-pixel lines evenly;
#   - --integer-scale gives a 4:3 picture whose rows all have one height;
#   - F11 fullscreen covers the display and shows the whole picture;
#   - Print Screen and Ctrl+F5 save indexed PNGs with a pHYs chunk into the
#     pictures folder ($XDG_PICTURES_DIR, or ~/Pictures);
#   - five quick clicks on the menu bar's Next move five screens; a quick
#     right click asks to quit and a left click answers yes;
#   - idle CPU while the player waits for a key;
#   - a real key press ends the player with its closing banner.
#
# Usage: run_window_test.sh KALDER_BINARY
# Skips (exit 77) only when Xvfb is not installed; any other missing piece
# is a failure.
set -u

kalder=${1:?usage: run_window_test.sh KALDER_BINARY}
idle_limit_percent=1
# Ticks are 10 ms: over 5 s the limit is 5 ticks, and a player that polls
# instead of sleeping spends hundreds.
idle_seconds=5

test_name="window test"
source "$(dirname "$0")/xvfb_common.sh"
require_tools xdotool xwininfo import identify convert
start_xvfb
unset XDG_PICTURES_DIR XDG_CONFIG_HOME
export HOME=$work/home
mkdir -p "$HOME/Pictures" "$work/pics" "$work/show"

# Mode 16 (640 x 350, the player's first choice): a red box, a green box
# and a yellow circle on black; white 1-pixel lines 2 pixels apart at
# x = 400..420; a white frame around the whole screen; and rows 100..139 of
# x = 560..630 in alternate blue and white, one row each.
{
    printf 'O4\r\nRF10 10 100 50\r\nO2\r\nRF300 150 500 300\r\nO14\r\nC200 100 40\r\nO15\r\n'
    for x in $(seq 400 2 420); do printf 'L%d 20 %d 60\r\n' "$x" "$x"; done
    printf 'R0 0 639 349\r\n'
    for y in $(seq 100 139); do printf 'O%d\r\nL560 %d 630 %d\r\n' $(( y % 2 ? 15 : 1 )) "$y" "$y"; done
} > "$work/show/shapes.scr"

# Starts the player in the show folder with the given arguments and waits
# for its window, named by the title (a pattern).
start_player() {
    local title=$1
    shift
    (cd "$work/show" && exec "$kalder" "$@" > "$work/out.txt" 2> "$work/err.txt") &
    player_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
    [[ -n $window ]] || fail "no window titled '$title' appeared"
}

stop_player() {
    kill "$player_pid" 2> /dev/null
    wait "$player_pid" 2> /dev/null
    player_pid=
}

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
    pixel "$file" "$px" "$py"
}

pixel() {
    identify -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" "$1"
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
capture_when_shown() {
    local target=$1 file=$2
    mismatch="no capture"
    for _ in $(seq 50); do
        if import -window "$target" "$file" 2> /dev/null && check_picture "$file"; then
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# Waits for a screenshot file and checks it: an indexed PNG at mode
# resolution with a pHYs chunk giving the 4:3 shape (35:48 for 640 x 350).
check_screenshot() {
    local file=$1 key=$2 type w h
    for _ in $(seq 50); do
        [[ -s $file ]] && break
        sleep 0.1
    done
    [[ -s $file ]] || fail "$key saved no $file: $(ls -A "$(dirname "$file")")"
    read -r type w h < <(identify -format '%[type] %w %h\n' "$file")
    [[ $type == Palette && $w == 640 && $h == 350 ]] || fail "$key: screenshot is $type $w x $h, expected Palette 640 x 350"
    check_picture "$file" || fail "$key: screenshot: $mismatch"
    read -r xres yres < <(identify -format '%x %y\n' "$file")
    [[ $xres == 48 && $yres == 35 ]] || fail "$key: screenshot pHYs is $xres x $yres, expected 48 x 35 (a 4:3 picture)"
    grep -qF "kalder: screenshot saved to $file" "$work/err.txt" || fail "$key: no line on standard error naming $file"
    echo "$key: indexed 640 x 350 with pHYs 48:35 in $(dirname "$file"), checked ${#expected[@]} points"
}

# --- Sharp scaling (the default), screenshots, idle CPU, the end --------

start_player '^kalder - shapes\.scr$' shapes.scr
echo "title: kalder - shapes.scr"
capture_when_shown "$window" "$work/capture.png" || fail "the window does not show the screen: $mismatch"
read -r cw ch < <(identify -format '%w %h\n' "$work/capture.png")
[[ $cw == 960 && $ch == 720 ]] || fail "the window is $cw x $ch, expected 960 x 720"
echo "window picture: checked ${#expected[@]} points"

# The 1-pixel lines at 1.5 output columns each: every line one pure white
# column, the black between them one pure column, and at most one blended
# column at each edge (nearest-neighbour would make them 2, 1, 2, 1).
row=$(( (2 * 40 + 1) * 720 / 700 ))
convert "$work/capture.png" -crop "60x1+$(( 398 * 3 / 2 ))+$row" -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { print $4 + 0 }' > "$work/line_reds.txt"
awk '
    { v = $1; kind = v == 255 ? "W" : v == 0 ? "B" : "m"; s = s kind }
    END {
        # Runs of pure columns between blends, in the middle of the lines.
        n = split(s, c, "")
        for (i = 1; i <= n; i++) {
            if (c[i] == "m" && c[i + 1] == "m") { print "two blended columns in a row: " s; exit 1 }
        }
        first = index(s, "W")
        last = first
        for (i = first; i <= n; i++) if (c[i] == "W") last = i
        inner = substr(s, first, last - first + 1)
        if (inner ~ /WW|BB/) { print "a line or a gap two pure columns wide: " s; exit 1 }
        if (gsub(/W/, "W", inner) != 11) { print "not 11 lines: " s; exit 1 }
        print "columns " inner
    }' "$work/line_reds.txt" > "$work/lines.txt" || fail "sharp scaling: $(cat "$work/lines.txt")"
echo "sharp scaling at 960 x 720: 1-pixel lines even, $(cat "$work/lines.txt")"

# The title says where a screenshot went for 3 s. It is read before the
# slower checks of the file, and for a while, so that a loaded machine does
# not miss it.
title_becomes() {
    local want=$1 tenths=$2
    for _ in $(seq "$tenths"); do
        title=$(xdotool getwindowname "$window")
        [[ $title == "$want" ]] && return 0
        sleep 0.1
    done
    return 1
}
xdotool windowfocus --sync "$window" 2> /dev/null || fail "cannot focus the window"
xdotool key Print
check_screenshot "$HOME/Pictures/shapes-1.png" "Print Screen"
xdotool key ctrl+F5
title_becomes "kalder - shapes.scr - saved $HOME/Pictures/shapes-2.png" 30 ||
    fail "the title does not say where the screenshot went: '$title'"
check_screenshot "$HOME/Pictures/shapes-2.png" "Ctrl+F5"
title_becomes "kalder - shapes.scr" 100 || fail "the title did not come back after the notice: '$title'"
echo "title said where the screenshot went, then came back"

# --- Fullscreen without a window manager --------------------------------

xdotool key F11
for _ in $(seq 50); do
    read -r fw fh < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
    [[ $fw == 1280 && $fh == 1024 ]] && break
    sleep 0.1
done
[[ $fw == 1280 && $fh == 1024 ]] || fail "F11: the window is $fw x $fh, not the display's 1280 x 1024"
capture_when_shown root "$work/fullscreen.png" || fail "F11: the display does not show the whole picture: $mismatch"
read -r pw ph < <(convert "$work/fullscreen.png" -trim -format '%w %h\n' info:)
(( pw >= 1270 && ph >= 950 )) || fail "F11: the picture is $pw x $ph, not the whole display width"
echo "F11 without a window manager: the window covers 1280 x 1024, the whole picture $pw x $ph shows"
xdotool key F11
for _ in $(seq 50); do
    read -r fw fh < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
    [[ $fw == 960 && $fh == 720 ]] && break
    sleep 0.1
done
[[ $fw == 960 && $fh == 720 ]] || fail "F11 again: the window is $fw x $fh, not 960 x 720 as before"
capture_when_shown "$window" "$work/capture.png" || fail "F11 again: the window does not show the screen: $mismatch"
echo "F11 again: back to the 960 x 720 window"

# Idle CPU while the player waits for a key: user and system time from
# /proc over a few seconds.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$player_pid/stat"; }
before=$(cpu_ticks) || fail "the player is gone"
sleep "$idle_seconds"
after=$(cpu_ticks) || fail "the player ended while waiting for a key"
hz=$(getconf CLK_TCK)
percent=$(awk -v t=$(( after - before )) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
echo "idle CPU while waiting for a key (sharp scaling): $percent% of a core over $idle_seconds s"
awk -v p="$percent" -v limit="$idle_limit_percent" 'BEGIN { exit !(p < limit) }' ||
    fail "idle CPU $percent% is not under $idle_limit_percent%"

# A real key press (XTEST, as from a keyboard) ends the wait.
xdotool windowfocus --sync "$window" 2> /dev/null
wait_until_waiting || fail "the player never settled to wait for a key"
key_that_ends Return
wait_for_end 300 || fail "the player did not end after the key press"
[[ $status == 0 ]] || fail "the player ended with status $status"
banner_top="╔$(printf '═%.0s' $(seq 52))╗"
grep -qF "$banner_top" "$work/out.txt" || fail "no closing banner on standard output: $(head -c 600 "$work/out.txt")"
echo "key press ended the player with status 0 and its closing banner"

# --- Integer scaling ----------------------------------------------------

export XDG_PICTURES_DIR=$work/pics
start_player '^kalder - shapes\.scr$' --integer-scale shapes.scr
mismatch=
for _ in $(seq 50); do
    import -window "$window" "$work/integer.png" 2> /dev/null &&
        [[ $(pixel "$work/integer.png" 480 360) == 0,0,0 ]] &&
        [[ $(convert "$work/integer.png" -trim -format '%w %h' info:) != "960 720" ]] && break
    sleep 0.2
done
# The white frame around the screen marks the picture's edges.
read -r pw ph px py < <(convert "$work/integer.png" -trim -format '%w %h %X %Y\n' info: | tr -d '+')
(( ph == 700 )) || fail "--integer-scale: picture $pw x $ph at $px,$py; expected 700 rows (2 x 350)"
awk -v w="$pw" -v h="$ph" 'BEGIN { r = w / h / (4 / 3); exit !(r > 0.99 && r < 1.01) }' ||
    fail "--integer-scale: picture $pw x $ph is not 4:3 within 1%"
# Rows 100..139 alternate: every run of one colour down a column is 2 high.
convert "$work/integer.png" -crop "1x$(( 40 * 2 + 4 ))+$(( px + 600 * pw / 640 ))+$(( py + 99 * 2 ))" -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { print $4 + 0 }' |
    awk '{ if ($1 == prev) { run++ } else { if (NR > 1) print run; run = 1; prev = $1 } } END { print run }' \
        > "$work/row_heights.txt"
heights=$(sed '1d;$d' "$work/row_heights.txt" | sort -u | tr '\n' ' ')
[[ $heights == "2 " ]] || fail "--integer-scale: rows of unequal height: $(tr '\n' ' ' < "$work/row_heights.txt")"
echo "--integer-scale: picture $pw x $ph (4:3 within 1%), 40 rows checked, all 2 output rows high"

xdotool windowfocus --sync "$window" 2> /dev/null || fail "cannot focus the window"
xdotool key ctrl+F5
check_screenshot "$work/pics/shapes-1.png" "Ctrl+F5 with XDG_PICTURES_DIR"
unset XDG_PICTURES_DIR

stop_player

# --- A wipe shows step by step ------------------------------------------

# "ws10" covers the screen one row every 10 ms, 3.5 s in all. Captures a
# second apart find it under way, a band from the top that has grown.
printf 'O4\r\nws10\r\n' > "$work/show/wipe.scr"
start_player '^kalder - wipe\.scr$' wipe.scr
# Red output rows down the middle column: "<rows from the top> <rows in all>".
red_rows() {
    import -window "$window" "$work/wipe.png" 2> /dev/null &&
        convert "$work/wipe.png" -crop 1x720+480+0 -depth 8 txt:- |
        awk 'NR > 1 { red = index($0, "#AA0000") > 0; all += red; if (red && top == NR - 2) top++ }
             END { print top + 0, all + 0 }'
}
first=(0 0)
for _ in $(seq 50); do
    read -r -a first < <(red_rows)
    (( first[1] > 0 )) && break
    sleep 0.1
done
sleep 1
read -r -a second < <(red_rows)
stop_player
(( first[0] == first[1] && second[0] == second[1] )) ||
    fail "the wipe is not one band from the top: ${first[*]} then ${second[*]}"
(( first[1] > 0 && first[1] < 720 )) || fail "no wipe under way in the first capture: ${first[1]} of 720 rows"
(( second[1] - first[1] >= 60 )) || fail "the wipe did not go on: ${first[1]} then ${second[1]} of 720 rows"
echo "a 10 ms wipe shows step by step: ${first[1]}, then a second later ${second[1]} of 720 window rows"

# --- Clicks -------------------------------------------------------------

# Seven screens, each filled with its own colour.
colors=(1 2 3 4 5 6 14)
: > "$work/show/kalder.cfg"
for i in "${!colors[@]}"; do
    printf 'O%d\r\nRF0 0 639 349\r\n' "${colors[$i]}" > "$work/show/s$i.scr"
    printf 's%d.scr\r\n' "$i" >> "$work/show/kalder.cfg"
done
start_player '^kalder - kalder\.cfg$'
echo "title: kalder - kalder.cfg"
shown_color() { import -window "$window" "$work/click.png" 2> /dev/null && pixel "$work/click.png" 480 360; }
for _ in $(seq 50); do
    [[ $(shown_color) == 0,0,170 ]] && break
    sleep 0.2
done
[[ $(shown_color) == 0,0,170 ]] || fail "the first screen is not shown: $(shown_color)"
# The Next item of the menu bar: column 3 of 8 (mode x 160..239), in the
# bar along the bottom edge (mode y 334..349).
wait_until_waiting || fail "the menu bar never waited for input"
xdotool mousemove --window "$window" 300 700
sleep 0.3
for _ in 1 2 3 4 5; do xdotool click 1; done
want=170,85,0  # the sixth screen: colour 6, brown
for _ in $(seq 50); do
    [[ $(shown_color) == "$want" ]] && break
    sleep 0.1
done
# A sixth screen would show by now if a click had counted twice.
wait_until_waiting || fail "the player never settled after the clicks"
got=$(shown_color)
[[ $got == "$want" ]] || fail "five quick clicks on Next did not move five screens: the screen shows $got, expected $want"
echo "five quick clicks on the menu bar's Next moved five screens"

# A quick right click asks "Quit? (y/n)": the box's white face shows in the
# middle of the screen (mode pixel 320, 185, below the text), and a left
# click answers yes.
xdotool click 3
box_face() { import -window "$window" "$work/quit.png" 2> /dev/null && pixel "$work/quit.png" 480 381; }
for _ in $(seq 50); do
    [[ $(box_face) == 255,255,255 ]] && break
    sleep 0.1
done
[[ $(box_face) == 255,255,255 ]] || fail "a quick right click did not ask the quit question: $(box_face)"
kill -0 "$player_pid" 2> /dev/null || fail "the player ended before the quit question was answered"
wait_until_waiting || fail "the quit question never waited for an answer"
xdotool click 1
wait_for_end 100 || fail "a left click on the quit question did not quit"
[[ $status == 0 ]] || fail "the player quit with status $status"
[[ $(tr -d '\r\n' < "$work/show/resume") == 6 ]] || fail "the resume file holds '$(cat "$work/show/resume")', expected 6"
echo "a quick right click asked to quit, a left click answered yes; resume 6"

echo "window test passed"
