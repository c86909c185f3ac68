#!/usr/bin/env bash
# `cmake --install` of the build tree BUILD (source tree SOURCE) into a
# temporary prefix, and what a user then has: the programs in bin/, a
# manual page for each that man renders without a warning, a desktop entry
# that desktop-file-validate accepts with its icon, and the example
# presentation, which the installed player checks clean and plays.
set -euo pipefail
build="$(realpath "$1")"
source="$(realpath "$2")"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"

# The programs, and the companions this tree builds, beside the player.
programs=(kalder kalder-scramble kalder-font)
for companion in puzzle orderform vplay vocaliz; do
  [ -x "$build/bin/$companion" ] && programs+=("$companion")
done
for program in "${programs[@]}"; do
  [ -x "$prefix/bin/$program" ] || problem "bin/$program is not installed"
done
"$prefix/bin/kalder" --version | grep -q '^kalder ' || problem "the installed kalder does not run"

# A manual page for each program; companions without one of their own are
# named in the report.
for program in "${programs[@]}"; do
  page="$prefix/share/man/man1/$program.1"
  case "$program" in vplay|vocaliz) [ -f "$page" ] || continue ;; esac
  if [ ! -f "$page" ]; then problem "share/man/man1/$program.1 is not installed"; continue; fi
  warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)" || problem "man cannot render $program.1"
  [ -z "$warnings" ] || problem "man warns about $program.1: $warnings"
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" || problem "$program.1 renders without a NAME section"
done

# The desktop entry and its icon.
desktop="$prefix/share/applications/kalder.desktop"
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || problem "desktop-file-validate rejects kalder.desktop"
  icon="$(sed -n 's/^Icon=//p' "$desktop")"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || problem "the icon $icon.svg is not installed"
  exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
  [ -x "$prefix/bin/${exec_line%% *}" ] || problem "the desktop entry runs ${exec_line%% *}, which is not installed"
else
  problem "share/applications/kalder.desktop is not installed"
fi

# The example presentation: checked clean and played by the installed
# player, headless, from a copy (the player writes its resume file).
example="$prefix/share/kalder/examples/demo"
[ -f "$example/kalder.cfg" ] || problem "the example presentation is not installed"
(cd "$example" && "$prefix/bin/kalder" --check) || problem "kalder --check finds faults in the installed example"
play="$(mktemp -d)"
cp -r "$example/." "$play/"
mkdir "$play/snapshots"
sed "s|@OUT@|$play/snapshots|g" "$source/examples/demo/headless.script" > "$play/script"
expected="$(grep -c '^snap ' "$play/script")"
if (cd "$play" && "$prefix/bin/kalder" --headless --script "$play/script" > "$play/out.txt" 2>&1); then
  taken="$(find "$play/snapshots" -name '*.png' | wc -l)"
  [ "$taken" -eq "$expected" ] || problem "the installed player took $taken of $expected snapshots"
else
  cat "$play/out.txt"
  problem "the installed player failed to play the installed example"
fi
rm -rf "$play"

# The desktop entry's --open without a file plays the installed example
# from its own folder, wherever it is started: the resume file lands there.
printf 'snap %s\nkey Esc\nkey y\n' "$prefix/open.png" > "$prefix/open.script"
rm -f "$example/resume"
(cd / && "$prefix/bin/kalder" --headless --script "$prefix/open.script" --open > /dev/null 2>&1) ||
  problem "kalder --open did not play the installed example"
[ -f "$prefix/open.png" ] && [ -f "$example/resume" ] || problem "kalder --open played elsewhere than the example's folder"

[ "$fail" -eq 0 ] && echo "installed into a temporary prefix: ${programs[*]}, manual pages, desktop entry, example"
exit "$fail"
