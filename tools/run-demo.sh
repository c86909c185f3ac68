#!/usr/bin/env bash
# Plays the example presentation: in a window when a display is available,
# otherwise headless with a script, writing snapshots to build/demo-snapshots.
set -euo pipefail
kalder="$(realpath "$1")"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/examples/demo"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${KALDER_HEADLESS:-}" ]; then
  exec "$kalder"
fi
out="$root/build/demo-snapshots"
mkdir -p "$out"
script="$(mktemp)"
sed "s|@OUT@|$out|g" "$root/examples/demo/headless.script" > "$script"
"$kalder" --headless --script "$script"
rm -f "$script"
echo "No display: played headless; snapshots are in $out"
ls "$out"
