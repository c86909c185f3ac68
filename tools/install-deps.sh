#!/usr/bin/env bash
# Installs the Debian packages that are missing, for one of:
#   demo   building and playing the player (`make demo`)
#   test   everything: the demo's packages and those of the tests, the
#          window test, fuzzing and the benchmarks (`make check`, `make test`)
set -euo pipefail
what="${1:-test}"
demo_packages=(build-essential cmake pkg-config ccache libsdl2-dev libpng-dev libgif-dev)
test_packages=(libgtest-dev googletest libfreetype-dev fonts-dejavu-core xvfb xdotool x11-apps imagemagick
               clang libclang-rt-14-dev zlib1g-dev libbenchmark-dev
               man-db desktop-file-utils chromium python3)
case "$what" in
  demo) packages=("${demo_packages[@]}") ;;
  test) packages=("${demo_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: install-deps.sh [demo|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
