#!/usr/bin/env bash
# A measurement, not a test: the automatic demonstration in a real window
# under Xvfb, in real time. Five screens, each playing a 1 ms tone of its
# own; the times at which the tone log grows give each screen's time on
# display, and /proc gives the player's CPU ticks (10 ms each) meanwhile.
#
# Usage: measure_auto.sh KALDER_BINARY [SECONDS_TYPED [SECONDS_MEASURED]]
# One second typed should keep each screen up for about 0.9 s.
set -u
kalder=${1:?usage: measure_auto.sh KALDER_BINARY [SECONDS_TYPED [SECONDS_MEASURED]]}
delay=${2:-1}
run_seconds=${3:-12}
test_name="auto measure"
source "$(dirname "$0")/xvfb_common.sh"
require_tools xdotool
start_xvfb
mkdir -p "$work/show"
list=
for i in 1 2 3 4 5; do
    printf 'O%d\r\nRF0 0 639 349\r\nS%d 1\r\n\r\n' "$i" $((100 * i)) > "$work/show/p$i.scr"
    list+="p$i.scr"$'\r\n'
done
printf '%s' "$list" > "$work/show/kalder.cfg"
(cd "$work/show" && exec "$kalder" --tone-log "$work/tones.txt" > "$work/out.txt" 2> "$work/err.txt") &
player_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "kalder" | head -n 1)
[[ -n $window ]] || fail "no window"
sleep 1
xdotool windowfocus --sync "$window"
xdotool key a
sleep 0.5
# The entry box drops keys that come while it draws the one before.
for (( i = 0; i < ${#delay}; i++ )); do
    xdotool key "${delay:i:1}"
    sleep 0.2
done
sleep 0.3
python3 - "$work/tones.txt" "$run_seconds" "$player_pid" > "$work/stamps.txt" <<'PY' &
import os, sys, time
path, secs, pid = sys.argv[1], float(sys.argv[2]), sys.argv[3]
def ticks():
    f = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(f[11]) + int(f[12])
seen = open(path).read().count("\n")
open(path + ".ready", "w").close()
t0 = time.monotonic(); c0 = ticks()
while time.monotonic() - t0 < secs:
    n = open(path).read().count("\n")
    while seen < n:
        seen += 1
        print(f"{time.monotonic() - t0:.4f}")
    time.sleep(0.002)
elapsed = time.monotonic() - t0
print(f"cpu {ticks() - c0} ticks over {elapsed:.2f} s", flush=True)
PY
watcher=$!
# The watcher counts the tones so far first.
for _ in $(seq 100); do [[ -e $work/tones.txt.ready ]] && break; sleep 0.05; done
xdotool key Return
wait "$watcher"
# A key that comes just as the next screen starts is thrown away with the
# input that screen finds waiting, so the ending is tried a few times.
for _ in 1 2 3; do
    xdotool windowfocus --sync "$window"
    xdotool key x
    sleep 0.5
    xdotool key q
    sleep 0.5
    xdotool key y
    wait_for_end 20 && break
done
[[ -z $player_pid ]] || fail "player did not end"
python3 - "$work/stamps.txt" <<'PY'
import sys
lines = open(sys.argv[1]).read().split("\n")
stamps = [float(l) for l in lines if l and not l.startswith("cpu")]
cpu = [l for l in lines if l.startswith("cpu")]
gaps = [b - a for a, b in zip(stamps, stamps[1:])]
print(f"screens shown: {len(stamps)}")
if gaps:
    print("intervals (s): " + " ".join(f"{g:.3f}" for g in gaps))
    print(f"mean {sum(gaps)/len(gaps):.3f} s, min {min(gaps):.3f}, max {max(gaps):.3f}")
print(cpu[0] if cpu else "no cpu line")
PY
echo "resume: $(cat "$work/show/resume" | tr -d '\r')"
