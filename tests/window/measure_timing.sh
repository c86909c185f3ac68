#!/usr/bin/env bash
# A measurement, not a test: the time each timed behaviour takes in a real
# window under Xvfb, beside the time the presentation asks for.
#
#   - Screen effects ("D", a tune, wipes, "KA", the palette fade, the
#     dissolve, the translation box) between marker tones: the moments at
#     which the tone log grows give each one's time on the wall clock.
#   - Live Text autoscroll at each of the nine speeds, the held left button
#     and a search through a long text, read from the window's own pixels
#     (line_sampler).
#
# Usage: measure_timing.sh KALDER_BINARY LINE_SAMPLER
set -u
kalder=${1:?usage: measure_timing.sh KALDER_BINARY LINE_SAMPLER}
sampler=${2:?usage: measure_timing.sh KALDER_BINARY LINE_SAMPLER}
test_name="timing measure"
source "$(dirname "$0")/xvfb_common.sh"
require_tools xdotool python3
start_xvfb
mkdir -p "$work/show"

# --- Screen effects between marker tones --------------------------------

# A marker is a 1 ms tone of 37 Hz; its line in the tone log is written
# when it ends. Each effect's time is the gap between the markers around
# it, less the second marker's own millisecond.
marker=$'S37 1\r\nO15\r\n'
effects=(
    "D1000|1000|D1000"
    "tune of five 200 ms tones|1000|S440 200\r\nS494 200\r\nS523 200\r\nS587 200\r\nS659 200\r\nO15"
    "ws4 (480 rows of 4 ms)|1920|O4\r\nws4"
    "ww10 (160 bars of 10 ms)|1600|O2\r\nww10"
    "wc20 (80 steps of 20 ms)|1600|O3\r\nwc20"
    "KA, 50 steps of 20 ms|1000|O14\r\nRF100 100 140 140\r\nKA100 100 140 140 20 -1\r\n$(for i in $(seq 1 50); do printf '%d 100\\r\\n' $((100 + 4 * i)); done)"
    "W15 (64 fade steps of 15 ms)|960|W15"
    "wf dissolve (31 pauses of 2 ms)|62|O5\r\nwf"
)
{
    printf 'm18\r\n'
    printf '%s' "$marker"
    for e in "${effects[@]}"; do
        printf '%b\r\n' "${e#*|*|}"
        printf '%s' "$marker"
    done
} > "$work/show/effects.scr"

# Records the wall-clock moment of each new tone-log line: "SECONDS HZ".
watch_tones() {
    python3 - "$1" "$2" <<'PY'
import sys, time
path, out = sys.argv[1], sys.argv[2]
seen = 0
deadline = time.monotonic() + 120
open(out + ".ready", "w").close()
with open(out, "w") as f:
    while time.monotonic() < deadline:
        try:
            lines = open(path).read().split("\n")[:-1]
        except FileNotFoundError:
            lines = []
        while seen < len(lines):
            f.write(f"{time.monotonic():.5f} {lines[seen].split()[0]}\n")
            f.flush()
            seen += 1
        if lines and lines[-1].startswith("done"):
            break
        time.sleep(0.0005)
PY
}

# Plays SCREEN with the tone log LOG until MARKERS markers are logged;
# STAMPS gets the moments. The rest are options for the player.
run_effects() {
    local screen=$1 log=$2 stamps=$3 markers=$4
    shift 4
    rm -f "$log" "$stamps.ready"
    watch_tones "$log" "$stamps" &
    local watcher=$!
    # The watcher must be looking before the first marker comes.
    for _ in $(seq 200); do [[ -e $stamps.ready ]] && break; sleep 0.05; done
    (cd "$work/show" && exec "$kalder" "$@" --tone-log "$log" "$screen" > /dev/null 2> "$work/err.txt") &
    player_pid=$!
    # The screen ends waiting for a key; its last marker is the sign.
    for _ in $(seq 600); do
        local seen
        seen=$(grep -c '^37 ' "$log" 2> /dev/null)
        (( ${seen:-0} >= markers )) && break
        sleep 0.05
    done
    sleep 0.2
    echo "(the player waited $(waited_s) s for a processor in all)" > "$work/waited.txt"
    kill "$player_pid" 2> /dev/null
    wait "$player_pid" 2> /dev/null
    player_pid=
    echo done >> "$log"
    wait "$watcher"
}

# Seconds the player has been ready to run but waited for a processor: on
# a loaded machine the figures are late by up to that much.
waited_s() { awk '{ printf "%.2f\n", $2 / 1e9 }' "/proc/$player_pid/schedstat" 2> /dev/null || echo 0; }

echo "| behaviour | the presentation asks | measured in the window |"
echo "|---|---|---|"
run_effects effects.scr "$work/tones.txt" "$work/stamps.txt" $(( ${#effects[@]} + 1 ))
awk '$2 == 37 { t[++n] = $1 } END { for (i = 2; i <= n; i++) print (t[i] - t[i - 1]) * 1000 - 1 }' \
    "$work/stamps.txt" > "$work/gaps.txt"
cat "$work/waited.txt" >&2
i=0
while read -r gap; do
    e=${effects[$i]}
    IFS='|' read -r label wanted _ <<< "$e"
    printf '| %s | %d ms | %.0f ms |\n' "$label" "$wanted" "$gap"
    i=$((i + 1))
done < "$work/gaps.txt"

# The translation box: a mode the adapter lacks (mode 18 on EGA).
printf 'S37 1\r\nO15\r\nm18\r\nS37 1\r\nO15\r\n' > "$work/show/translate.scr"
run_effects translate.scr "$work/tones2.txt" "$work/stamps2.txt" 2 --adapter ega
awk '$2 == 37 { t[++n] = $1 } END { if (n >= 2) printf "| translation box (mode 18 on EGA) | 2000 ms | %.0f ms |\n", (t[2] - t[1]) * 1000 - 1 }' \
    "$work/stamps2.txt"
cat "$work/waited.txt" >&2

# --- Live Text, read from the window ------------------------------------

LC_ALL=C awk 'BEGIN {
    for (n = 0; n < 60000; n++) {
        s = ""
        for (i = 0; i < int(n / 40) % 40; i++) s = s " "
        for (i = 0; i <= n % 40; i++) s = s "\333"
        print s
    }
}' > "$work/show/LINES.TXT"
printf 'tv0 0 639 300 DEFAULT\r\n0 LINES.TXT\r\n' > "$work/show/lines.scr"
(cd "$work/show" && exec "$kalder" lines.scr > /dev/null 2> "$work/err.txt") &
player_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^kalder - lines\.scr$' | head -n 1)
[[ -n $window ]] || fail "no window"
sleep 1
xdotool windowfocus --sync "$window"

sample() { "$sampler" "$window" 15 12 "$1" > "$2"; }
# Milliseconds a line from the changes of the top line in samples $1: the
# mean over whole lines between the first change seen and the last.
pace() {
    awk '$3 < 0 { next }
         seen && $3 != line { n++; t[n] = ($1 + $2) / 2; d[n] = ($3 - line + 1600) % 1600 }
         { if (!seen || $3 != line) { line = $3; seen = 1 } }
         END {
             lines = 0; for (i = 2; i <= n; i++) lines += d[i]
             if (lines > 0) printf "%.1f ms a line (%d lines in %.2f s)", (t[n] - t[1]) / lines / 1000, lines, (t[n] - t[1]) / 1e6
             else print "no whole lines seen"
         }' "$1"
}
wanted=(0 2000 1000 500 250 82 41 0 0 0)
for speed in 1 2 3 4 5 6 7 8 9; do
    xdotool key "$speed"
    case $speed in 1) ms=8500 ;; 2) ms=4500 ;; 3) ms=3000 ;; *) ms=2500 ;; esac
    w0=$(waited_s)
    sample "$ms" "$work/speed.txt"
    w1=$(waited_s)
    printf '| autoscroll speed %d | %s | %s; waited %.2f s for a processor |\n' "$speed" \
        "$( (( wanted[speed] > 0 )) && echo "${wanted[speed]} ms a line" || echo "no pause (as fast as drawn)")" \
        "$(pace "$work/speed.txt")" "$(awk -v a="$w0" -v b="$w1" 'BEGIN { print b - a }')"
done
# Any key stops the scrolling (x does nothing else); a key can be lost to
# the reading of the next part of the file, so it is pressed a few times.
for _ in 1 2 3 4 5; do xdotool key x; sleep 0.3; done
xdotool key Home
sleep 1

# The held left button: a line at once, the next after 300 ms, then 50 ms.
xdotool mousemove --window "$window" 480 360
sleep 0.3
sample 3500 "$work/held.txt" &
sleep 0.4
xdotool mousedown 1
wait $!
xdotool mouseup 1
# The first line at the press, the second after the pause, the rest paced.
awk '$3 < 0 { next }
     seen && $3 != line { n++; t[n] = ($1 + $2) / 2; d[n] = ($3 - line + 1600) % 1600 }
     { if (!seen || $3 != line) { line = $3; seen = 1 } }
     END {
         lines = 0; for (i = 3; i <= n; i++) lines += d[i]
         if (n < 3 || lines == 0) { print "| held left button | 300 ms, then 50 ms a line | too few lines seen |"; exit }
         printf "| held left button (a line at the press) | 300 ms to the second line, then 50 ms a line | %.0f ms, then %.1f ms a line (%d lines) |\n",
                (t[2] - t[1]) / 1000, (t[n] - t[2]) / lines / 1000, lines
     }' "$work/held.txt"

# A search through the whole text for a phrase it does not hold: from the
# Enter that starts it to the last page on the window.
xdotool key Home
sleep 0.5
xdotool key s
sleep 0.5
xdotool type --delay 150 zzz
sleep 0.3
start=$(date +%s%N)
xdotool key Return
"$sampler" "$window" 15 12 60000 > "$work/search.txt" &
sampler_pid=$!
# The last page has line 59980 on top, 780 modulo 1600.
for _ in $(seq 1200); do
    [[ $(tail -n 1 "$work/search.txt" 2> /dev/null | awk '{ print $3 }') == 780 ]] && break
    sleep 0.05
done
end=$(date +%s%N)
kill "$sampler_pid" 2> /dev/null
wait "$sampler_pid" 2> /dev/null
printf '| search through %s bytes without a hit | no time given | %d ms to the last page |\n' \
    "$(stat -c %s "$work/show/LINES.TXT")" $(( (end - start) / 1000000 ))
kill "$player_pid" 2> /dev/null
wait "$player_pid" 2> /dev/null
player_pid=
