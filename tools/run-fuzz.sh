#!/usr/bin/env bash
# Runs each libFuzzer target for SECONDS seconds (default 20) from its seed
# corpus. BUILD (default build-san) is a build configured with
# KALDER_FUZZ=ON, as `make fuzz` and `make test` make it. Any crash, overrun,
# leak, undefined behaviour or hang fails; the input that caused it is kept
# in BUILD/fuzz-artifacts.
#
# Usage: run-fuzz.sh [SECONDS [BUILD]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
build="$(realpath "${2:-$root/build-san}")"
if ! grep -qs '^KALDER_FUZZ:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "$build is not a fuzzing build (KALDER_FUZZ=ON): run make fuzz" >&2
  exit 1
fi
# Every target with a seed corpus in fuzz/corpus.
targets=()
for corpus in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

work="$(mktemp -d /tmp/kalder-fuzz-run-XXXXXX)"
trap 'rm -rf "$work"' EXIT

for target in "${targets[@]}"; do
  dir="$work/$target"
  mkdir "$dir"
  cp -r "$root/fuzz/corpus/$target" "$dir/corpus"
  echo "fuzzing $target for ${seconds}s"
  # Inputs up to 40 960 bytes, two and a half read blocks of 16 384, so that
  # refills and loops replayed across a block boundary are fuzzed. The host
  # ends every input within its own budget, so an input still running after
  # 30 s is a hang, and fails the run like a crash. The corpus path is
  # relative, as a developer types it: the targets that change folder must
  # still find it (a lost corpus fails the run). TMPDIR keeps what the
  # target writes inside this run's folder.
  status=0
  (cd "$dir" && TMPDIR="$dir" "$build/bin/fuzz_$target" -max_total_time="$seconds" -max_len=40960 \
      -timeout=30 -artifact_prefix="$artifacts/fuzz_$target-" corpus >"$dir/log" 2>&1) || status=$?
  tail -n 4 "$dir/log"
  # The last status line: inputs run, coverage, corpus size.
  grep -E '^#[0-9]+' "$dir/log" | tail -n 1 || true
  if [ "$status" -ne 0 ]; then
    grep -E "ERROR|SUMMARY|Test unit written" "$dir/log" >&2 || true
    echo "fuzz_$target failed (status $status); its input is in $artifacts" >&2
    exit 1
  fi
done
