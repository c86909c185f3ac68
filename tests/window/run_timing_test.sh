#!/usr/bin/env bash
# The presentation's time and the mouse's motion in a real window under a
# virtual X server, driven by real key and mouse events (XTEST):
#   - Live Text autoscroll at speeds 1, 3 and 5 moves a line every 2000,
#     500 and 82 ms (within 10%), and speed 9 at least 20 lines a second;
#   - moving the mouse up in the lower half of the screen scrolls the text
#     up, and moving it sideways does nothing;
#   - idle CPU while the window waits for a key stays under 1% of a core.
#
# Which line is on top is read from the window itself (line_sampler) many
# times a second, each read stamped with the moments before and after it.
# A line's arrival is thus known to lie between two stamps, and a period is
# checked against the bounds those give: a busy machine that reads late
# only widens the bounds, and never makes a right pace look wrong. A line
# may also come later by as much time as the machine kept the player or
# the X server waiting for a processor (their schedstat), never sooner.
#
# Usage: run_timing_test.sh KALDER_BINARY LINE_SAMPLER
# Skips (exit 77) only when Xvfb is not installed.
set -u

kalder=${1:?usage: run_timing_test.sh KALDER_BINARY LINE_SAMPLER}
sampler=${2:?usage: run_timing_test.sh KALDER_BINARY LINE_SAMPLER}
idle_limit_percent=1
idle_seconds=5

test_name="timing test"
source "$(dirname "$0")/xvfb_common.sh"
require_tools xdotool
[[ -x $sampler ]] || fail "no line sampler at $sampler"
start_xvfb

# Mode 16 (640 x 350) in a 960 x 720 window: a character cell is 12 window
# pixels wide, and the window's row 15 crosses the top text row (mode rows
# 0 to 13) at mode row 7. Line n is (n / 40) % 40 blanks and n % 40 + 1
# full blocks (byte 219), so the top row tells n modulo 1600.
mkdir -p "$work/show"
LC_ALL=C awk 'BEGIN {
    for (n = 0; n < 60000; n++) {
        s = ""
        for (i = 0; i < int(n / 40) % 40; i++) s = s " "
        for (i = 0; i <= n % 40; i++) s = s "\333"
        print s
    }
}' > "$work/show/LINES.TXT"
printf 'tv0 0 639 300 DEFAULT\r\n0 LINES.TXT\r\n' > "$work/show/lines.scr"
cell=12
row=15
modulo=1600

(cd "$work/show" && exec "$kalder" lines.scr > "$work/out.txt" 2> "$work/err.txt") &
player_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^kalder - lines\.scr$' | head -n 1)
[[ -n $window ]] || fail "no window appeared"
read -r ww wh < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH/ { w = $2 } /HEIGHT/ { h = $2 } END { print w, h }')
[[ $ww == 960 && $wh == 720 ]] || fail "the window is $ww x $wh, expected 960 x 720"

# Samples for $1 milliseconds into $2.
sample() { "$sampler" "$window" "$row" "$cell" "$1" > "$2" || fail "the sampler failed"; }
# The line on top now.
top_line() {
    sample 30 "$work/now.txt"
    awk '$3 >= 0 { line = $3 } END { print (line == "" ? -1 : line) }' "$work/now.txt"
}

for _ in $(seq 100); do
    [[ $(top_line) == 0 ]] && break
    sleep 0.1
done
[[ $(top_line) == 0 ]] || fail "the window does not show the text from its first line: top line $(top_line)"
echo "the window shows the text from its first line"
xdotool windowfocus --sync "$window" 2> /dev/null || fail "cannot focus the window"

# From the samples in $1: each change of the top line as "LO HI LINES":
# the line came after LO and before HI (microseconds) and moved LINES on.
transitions() {
    awk -v m="$modulo" '
        $3 < 0 { next }
        seen && $3 != line { print last_before, $2, ($3 - line + m) % m }
        { if (!seen || $3 != line) { line = $3; seen = 1 } last_before = $1 }
    ' "$1"
}

# Microseconds that the player and the X server were ready to run but
# waited for a processor, so far. On a loaded machine a line may come that
# much later than its time, however well the player keeps it.
crowded_us() {
    awk '{ sum += $2 } END { printf "%d\n", sum / 1000 }' "/proc/$player_pid/schedstat" "/proc/$xvfb_pid/schedstat"
}

# Samples into $3 after pressing key $1 until $2 changes of the top line
# have been seen (or a minute has passed). Sets `crowded` to the time the
# player and the X server waited for a processor meanwhile.
phase() {
    local key=$1 changes=$2 out=$3 started crowded0
    : > "$out"
    crowded0=$(crowded_us) || fail "the player is gone"
    started=$SECONDS
    xdotool key "$key"
    while (( SECONDS - started < 60 )); do
        "$sampler" "$window" "$row" "$cell" 500 >> "$out" || fail "the sampler failed"
        (( $(transitions "$out" | wc -l) >= changes )) && break
    done
    crowded=$(( $(crowded_us) - crowded0 ))
}

# Checks the pace in samples $1 against $2 ms a line, within $3 percent,
# from the first change seen to the last: bounds on the time a line took.
# A line may come later by the time the machine kept the player or the X
# server waiting ($5 microseconds over the whole phase), never sooner.
check_pace() {
    local file=$1 wanted_ms=$2 percent=$3 label=$4 waited_us=$5
    transitions "$file" > "$work/changes.txt"
    awk -v want="$wanted_ms" -v pct="$percent" -v label="$label" -v waited="$waited_us" '
        { lo[NR] = $1; hi[NR] = $2; lines[NR] = $3 }
        END {
            if (NR < 3) { printf "%s: only %d line changes seen\n", label, NR; exit 1 }
            n = 0
            for (i = 2; i <= NR; i++) n += lines[i]
            # A line shows at the next frame after it is drawn: up to 17 ms
            # late, on top of the stamps around each read.
            shortest = (lo[NR] - hi[1] - 17000) / n / 1000
            longest = (hi[NR] - lo[1] + 17000) / n / 1000
            mid = (lo[NR] + hi[NR] - lo[1] - hi[1]) / 2 / n / 1000
            slack = waited / n / 1000
            printf "%s: %d lines in %.2f s, %.1f ms a line (between %.1f and %.1f), wanted %d ms; kept waiting for a processor %.2f s\n",
                   label, n, (lo[NR] + hi[NR] - lo[1] - hi[1]) / 2e6, mid, shortest, longest, want, waited / 1e6
            if (longest < want * (1 - pct / 100) || shortest > want * (1 + pct / 100) + slack) {
                printf "%s: not within %d%% of %d ms a line\n", label, pct, want
                exit 1
            }
        }' "$work/changes.txt"
}

# --- Autoscroll at speeds 1, 3, 5 and 9 ---------------------------------

# Each speed key while scrolling changes the speed; the line under way then
# waits the whole pause of the new speed, so the changes seen afterwards
# are all whole lines.
for pace in "1 2000 4" "3 500 7" "5 82 30"; do
    read -r speed wanted changes <<< "$pace"
    phase "$speed" "$changes" "$work/speed$speed.txt"
    result=$(check_pace "$work/speed$speed.txt" "$wanted" 10 "speed $speed" "$crowded") || fail "$result"
    echo "$result"
done

# Speed 9 has no pause: at least 20 lines a second, counted from below (a
# change seen stands for at least the lines it shows moved, and the time
# runs from before the first change to after the last), less the time the
# machine kept the player waiting.
crowded0=$(crowded_us)
xdotool key 9
"$sampler" "$window" "$row" "$cell" 1500 > "$work/speed9.txt" || fail "the sampler failed"
crowded=$(( $(crowded_us) - crowded0 ))
transitions "$work/speed9.txt" > "$work/changes9.txt"
read -r lines9 seconds9 < <(awk '
    NR == 1 { first = $1 } NR > 1 { n += $3 } { last = $2 }
    END { printf "%d %.3f\n", n, (NR > 1 ? (last - first) / 1e6 : 0) }' "$work/changes9.txt")
awk -v n="$lines9" -v s="$seconds9" -v w="$crowded" 'BEGIN { exit !(s > 0.5 && n >= 20 * (s - w / 1e6)) }' ||
    fail "speed 9: $lines9 lines in $seconds9 s, wanted at least 20 a second"
echo "speed 9: at least $lines9 lines in $seconds9 s ($(awk -v n="$lines9" -v s="$seconds9" 'BEGIN { printf "%d", n / s }') a second)"

# Which line is on top, once the window has shown what the last input did:
# waits up to 20 s for line $1 (or, with "changed FROM", for any other).
await_top() {
    local want=$1 from=${2:-} now
    for _ in $(seq 200); do
        now=$(top_line)
        if [[ -n $from ]]; then
            [[ $now != "$from" && $now != -1 ]] && { echo "$now"; return 0; }
        else
            [[ $now == "$want" ]] && { echo "$now"; return 0; }
        fi
        sleep 0.1
    done
    echo "$now"
    return 1
}

# Any key stops the scrolling without acting (x does nothing in the
# window); End then shows the last page, the last 20 lines and the empty
# end after the last line feed, with line 59980 on top, 780 modulo 1600. A
# key can be lost to the reading of the next part of the file, which drops
# typed-ahead keys as the old viewer did: try again.
last_top=780
for _ in $(seq 5); do
    xdotool key x
    sleep 0.5
    xdotool key End
    await_top "$last_top" > /dev/null && break
done
[[ $(top_line) == "$last_top" ]] || fail "x and End did not stop the scrolling at the last page: top line $(top_line)"
echo "a key stopped the scrolling; End showed the last page"

# --- The mouse scrolls by its motion ------------------------------------

# Into the lower half (from wherever the pointer was: this may move a
# line, so End shows the last page again after it), then 30 window rows up
# there: one line up. Then sideways, and Down to see that the sideways
# move has been taken in: exactly one line down from there.
xdotool mousemove --window "$window" 480 600
xdotool key End
await_top "$last_top" > /dev/null || fail "End after moving the mouse in: top line $(top_line)"
xdotool mousemove --window "$window" 480 570
up=$(await_top "" "$last_top") || fail "moving the mouse up in the lower half did not scroll"
(( up == last_top - 1 )) || fail "moving the mouse up in the lower half: the top line went from $last_top to $up, not one up"
xdotool mousemove --window "$window" 700 570
xdotool key Down
down=$(await_top "" "$up") || fail "Down after moving the mouse sideways did not scroll"
(( down == last_top )) || fail "moving the mouse sideways scrolled: after it and Down the top line is $down, not $last_top"
echo "the mouse moved up in the lower half scrolled one line up; sideways nothing"

# --- Idle CPU while the window waits for a key ---------------------------

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$player_pid/stat"; }
before=$(cpu_ticks) || fail "the player is gone"
sleep "$idle_seconds"
after=$(cpu_ticks) || fail "the player ended while waiting"
hz=$(getconf CLK_TCK)
percent=$(awk -v t=$(( after - before )) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
echo "idle CPU while Live Text waits for a key: $percent% of a core over $idle_seconds s"
awk -v p="$percent" -v limit="$idle_limit_percent" 'BEGIN { exit !(p < limit) }' ||
    fail "idle CPU $percent% is not under $idle_limit_percent%"

kill "$player_pid" 2> /dev/null
wait_for_end 100 || fail "the player did not end on SIGTERM"
echo "timing test passed"
