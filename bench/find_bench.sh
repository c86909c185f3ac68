#!/usr/bin/env bash
# Find over a large presentation, against `LC_ALL=C grep -c -i -F` over the
# same files, timed in the same run:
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
# line near the end of screen 100's Live Text file, so every file is read
# to its end. Each command runs once to warm the page cache, then RUNS
# times; the medians of the whole-process wall times are printed with
# their ratios to grep's.
#
# Usage: bench/find_bench.sh [BUILD-DIR] [RUNS]   (default: build 5)
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
kalder=$build/bin/kalder
scramble=$build/bin/kalder-scramble
for program in "$kalder" "$scramble"; do
  [ -x "$program" ] || { echo "find_bench: $program not built" >&2; exit 2; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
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
  while (bytes < 1500000) {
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
  if [ "$i" -eq 100 ]; then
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
# that come together). Screen 66 waits at its hint; screen 100's window
# opens on the hit, Enter looks for another, Esc leaves the window.
{
  echo "key f"
  for ((k = 0; k < ${#phrase}; k++)); do
    c=${phrase:k:1}
    [ "$c" = " " ] && echo "key Space" || echo "key $c"
  done
  printf 'key Enter\nkey Enter\nkey Enter\nkey Esc\nkey x\nkey q\nkey y\n'
} > script.txt

texts=(TEXT*.TXT)
mb=$(du -cm S*.SCR "${texts[@]}" | tail -1 | cut -f1)
echo "presentation: $screens screens, ${mb} MB of screen and Live Text files, in $dir"

# Wall time of one run in nanoseconds, the output thrown away.
time_once() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $((end - start))
}

median_ms() {
  local name=$1
  shift
  "$@" > /dev/null 2>&1 || true
  local times=()
  for ((r = 0; r < runs; r++)); do times+=("$(time_once "$@")"); done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" '{ t[NR] = $1 } END { printf "%.1f", t[int((n + 1) / 2)] / 1e6 }'
}

# What each one finds, as a check that they read the same files.
echo "grep lines holding the phrase: $(LC_ALL=C grep -c -i -F "$phrase" S*.SCR "${texts[@]}" | awk -F: '{ s += $2 } END { print s }')"
echo "kalder --find:"
"$kalder" --find "$phrase" | sed 's/^/  /'
"$kalder" --headless --script script.txt > /dev/null
# Past the last hit comes "Nothing found." and the last screen, where the
# player quits.
[ "$(tr -d '\r\n' < resume)" = "$screens" ] || { echo "find_bench: the player's Find went astray" >&2; exit 1; }

grep_ms=$(median_ms grep env LC_ALL=C grep -c -i -F "$phrase" S*.SCR "${texts[@]}")
list_ms=$(median_ms list "$kalder" --find "$phrase")
menu_ms=$(median_ms menu "$kalder" --headless --script script.txt)
awk -v g="$grep_ms" -v l="$list_ms" -v m="$menu_ms" -v runs="$runs" 'BEGIN {
  printf "median wall time of %d runs:\n", runs
  printf "  grep -c -i -F      %8.1f ms\n", g
  printf "  kalder --find      %8.1f ms   %.2fx grep\n", l, l / g
  printf "  Find in the player %8.1f ms   %.2fx grep\n", m, m / g
}'
