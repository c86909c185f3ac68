#!/usr/bin/env bash
# The archive export of the example presentation in a real browser: Debian's
# chromium, headless, opens its index.html, clicks a hotspot and must show
# the page the hotspot leads to. Skips (status 77) when chromium is missing.
set -euo pipefail
kalder="$(realpath "$1")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
chromium="$(command -v chromium || true)"
if [ -z "$chromium" ]; then
  echo "chromium is not installed (Debian package chromium): skipped"
  exit 77
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$root/examples/demo" && "$kalder" --export "$out/archive")
# The first page with a hotspot that leads to another page.
python3 "$root/tests/authoring/follow_link.py" "$chromium" "$out/archive/index.html"
