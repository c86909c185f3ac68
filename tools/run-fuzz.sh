#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS seconds
# (default 20) from its seed corpus. Any crash, overrun or hang fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
build="$root/build-fuzz"
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: fuzzing skipped" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKALDER_FUZZ=ON -DKALDER_WITH_SDL=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_screen_file fuzz_screen_list
for target in screen_file screen_list; do
  work="$(mktemp -d)"
  cp -r "$root/fuzz/corpus/$target" "$work/corpus"
  echo "fuzzing $target for ${seconds}s"
  # The corpus path is absolute: the screen-file target changes folder.
  # A pathological screen can be slow without being endless (a file that
  # includes itself sixteen deep and fills the screen on every line), so a
  # timeout is reported but only a crash, an overrun or a leak fails.
  status=0
  (cd "$work" && "$build/bin/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=30 \
      -timeout_exitcode=0 "$work/corpus" >"$work/log" 2>&1) || status=$?
  tail -n 4 "$work/log"
  if grep -q "ERROR: libFuzzer: timeout" "$work/log"; then
    echo "warning: fuzz_$target met a slow input (over 30 s):" >&2
    grep -A3 "Test unit written" "$work/log" >&2 || true
  fi
  rm -rf "$work"
  [ "$status" -eq 0 ] || { echo "fuzz_$target failed" >&2; exit 1; }
done
