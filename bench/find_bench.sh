#!/usr/bin/env bash
# Find over a large presentation, against `LC_ALL=C grep -c -i -F` over the
# same files, timed in the same run (wall and processor time):
#
#   find list   kalder --find PHRASE (every hit printed, no window)
#   find menu   the menu bar's Find in a headless player: F, the phrase,
#               Enter at each hit, then "Nothing found." and Quit
#   grep        LC_ALL=C grep -c -i -F PHRASE over the screen files and
#               the Live Text files
#
# The presentation is built in a temporary folder: 132 screens, each with
# a line of text and a Live Text window on a file of about 1.5 MB of text
# lines (some 200 MB in all; every fourth file scrambled with
# kalder-scramble). The phrase is in one screen line (screen 66) and in one
# line near the end of screen 99's Live Text file, so every file is read
# to its end. Each command runs once to warm the page cache, then RUNS
# times, the three in turn; the medians of the whole-process wall and
# processor times are printed with their ratios to grep's. On a shared
# machine the wall time also holds the waits for a processor.
#
# Usage: bench/find_bench.sh [BUILD-DIR] [RUNS]   (default: build 9)
# KEEP=1 keeps the folder for a look afterwards.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-9}
kalder=$build/bin/kalder
scramble=$build/bin/kalder-scramble
for program in "$kalder" "$scramble"; do
  [ -x "$program" ] || { echo "find_bench: $program not built" >&2; exit 2; }
done

dir=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$dir"' EXIT
cd "$dir"

screens=132
phrase="quartz lantern"

# About 1.5 MB of DOS text lines of 40 to 90 characters, words drawn by a
# fixed seed so every run reads the same text.
awk 'BEGIN {
  srand(7)
  n = split("the of and to in a is that for it as was with be by on not he this are or his from at which " \
            "but have an they you were her she there been one all we their has would when if will more no " \
            "out so said what up its about into than them can only other new some could time these two may " \
            "first then do any like my now over such our man me even most made after also did many before " \
            "must through back years where much your way well down should because each just those people " \
            "how too little state good very make world still own see men work long get here between both " \
            "life being under never day same another know while last might us great old year off come since " \
            "against go came right used take three states himself few house use during without again place " \
            "around however home small found thought went say part once general high upon school every " \
            "Window Reader Screen Presentation CHAPTER Section", w, " ")
  ORS = "\r\n"
  bytes = 0
  while (bytes < 1580000) {
    want = 40 + int(rand() * 50)
    line = ""
    while (length(line) < want) line = line w[1 + int(rand() * n)] " "
    print line
    bytes += length(line) + 2
  }
}' > corpus.txt

list=""
for i in $(seq 1 "$screens"); do
  text="TEXT$i.TXT"
  { printf 'Live Text file %d\r\n' "$i"; cat corpus.txt; } > "$text"
  if [ "$i" -eq 99 ]; then
    printf 'the lamp maker kept a Quartz Lantern on the shelf\r\nlast line\r\n' >> "$text"
  fi
  if [ $((i % 4)) -eq 0 ]; then
    "$scramble" --live-text "$text" "$text.scr" && mv "$text.scr" "$text"
  fi
  line="Screen $i of the show"
  [ "$i" -eq 66 ] && line="Screen 66 shows the QUARTZ LANTERN"
  printf 'O%d\r\nRF0 0 639 349\r\nO15\r\nti320 100 DEFAULT\r\n%s\r\ntv100 150 540 300 DEFAULT\r\n10 %s\r\n' \
    $((i % 15 + 1)) "$line" "$text" > "S$i.SCR"
  list+="S$i.SCR"$'\r\n'
done
printf '%s' "$list" > kalder.cfg
rm corpus.txt

# The player's Find: each key a step of its own (the entry box drops keys
# that come together). Every screen's window waits for Esc before the
# screen goes on: screen 1's at the start, screen 66's when its hit is
# shown (its hint then waits for Enter), screen 132's after "Nothing
# found.". Screen 99's window opens on the hit; Enter looks for another,
# Esc leaves it.
{
  echo "key Esc"
  echo "key f"
  for ((k = 0; k < ${#phrase}; k++)); do
    c=${phrase:k:1}
    [ "$c" = " " ] && echo "key Space" || echo "key $c"
  done
  printf 'key Enter\nkey Esc\nkey Enter\nkey Enter\nkey Esc\nkey x\nkey Esc\nkey q\nkey y\n'
} > script.txt

texts=(TEXT*.TXT)
mb=$(du -cm S*.SCR "${texts[@]}" | tail -1 | cut -f1)
echo "presentation: $screens screens, ${mb} MB of screen and Live Text files, in $dir"

# One run: "WALL CPU", its wall time and its processor time (user and
# system) in ms.
measure_once() {
  local TIMEFORMAT='%3R %3U %3S' times
  times=$( { time "$@" > /dev/null 2>&1; } 2>&1 ) || true
  awk -v t="$times" 'BEGIN { split(t, a, " "); printf "%.1f %.1f\n", a[1] * 1000, (a[2] + a[3]) * 1000 }'
}

# The median of field F of the lines given.
middle() {
  local field=$1
  shift
  printf '%s\n' "$@" | cut -d' ' -f"$field" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# What each one finds, as a check that they read the same files.
echo "grep lines holding the phrase: $(LC_ALL=C grep -c -i -F "$phrase" S*.SCR "${texts[@]}" | awk -F: '{ s += $2 } END { print s }')"
echo "kalder --find:"
"$kalder" --find "$phrase" | sed 's/^/  /'
"$kalder" --headless --script script.txt > /dev/null || { echo "find_bench: the player's Find failed" >&2; exit 1; }
# Past the last hit come "Nothing found." and the last screen, where the
# player quits.
[ "$(tr -d '\r\n' < resume)" = "$screens" ] || { echo "find_bench: the player's Find went astray" >&2; exit 1; }

# Each command once to warm the page cache, then RUNS rounds taking the
# three in turn, so that a change in the machine's load falls on all three.
grep_run=(env LC_ALL=C grep -c -i -F "$phrase" S*.SCR "${texts[@]}")
list_run=("$kalder" --find "$phrase")
menu_run=("$kalder" --headless --script script.txt)
for command in grep_run list_run menu_run; do
  declare -n run=$command
  "${run[@]}" > /dev/null 2>&1 || true
  unset -n run
done
grep_times=() list_times=() menu_times=()
for ((round = 0; round < runs; round++)); do
  grep_times+=("$(measure_once "${grep_run[@]}")")
  list_times+=("$(measure_once "${list_run[@]}")")
  menu_times+=("$(measure_once "${menu_run[@]}")")
done
{
  echo "$(middle 1 "${grep_times[@]}") $(middle 2 "${grep_times[@]}")"
  echo "$(middle 1 "${list_times[@]}") $(middle 2 "${list_times[@]}")"
  echo "$(middle 1 "${menu_times[@]}") $(middle 2 "${menu_times[@]}")"
} | awk -v runs="$runs" '
    { wall[NR] = $1; cpu[NR] = $2 }
    END {
      printf "medians of %d runs (ms):    wall                processor\n", runs
      printf "  grep -c -i -F       %8.1f            %8.1f\n", wall[1], cpu[1]
      printf "  kalder --find       %8.1f  %5.2fx    %8.1f  %5.2fx grep\n", wall[2], wall[2] / wall[1], cpu[2], cpu[2] / cpu[1]
      printf "  Find in the player  %8.1f  %5.2fx    %8.1f  %5.2fx grep\n", wall[3], wall[3] / wall[1], cpu[3], cpu[3] / cpu[1]
    }'
