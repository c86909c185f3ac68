#!/usr/bin/env bash
# Installs the Debian packages that are missing, for one of:
#   demo   building and playing the player (`make demo`)
#   test   everything: the demo's packages and those of the tests, the
#          window test, fuzzing and the benchmarks (`make check`, `make test`)
#
# One line says what is installed; apt's own output is kept in a log and
# shown only when the installation fails. Only the named packages and what
# they depend on are installed (no recommended extras), and nothing already
# installed is upgraded unless a new package's dependencies demand it.
set -euo pipefail
what="${1:-test}"
# libespeak-ng1 gives vocaliz its speech; everything builds and runs without it.
demo_packages=(build-essential cmake pkg-config ccache libsdl2-dev libpng-dev libgif-dev libespeak-ng1)
test_packages=(libgtest-dev googletest libfreetype-dev fonts-dejavu-core xvfb xdotool x11-utils x11-apps
               imagemagick clang libclang-rt-14-dev zlib1g-dev libbenchmark-dev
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
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
log="$(mktemp /tmp/kalder-apt-XXXXXX.log)"
if ! { "${sudo_cmd[@]}" apt-get update -qq &&
       DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
         -o DPkg::Lock::Timeout=600 "${missing[@]}"; } > "$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps.sh: installing ${missing[*]} failed (apt's output above, also in $log)" >&2
  exit 1
fi
rm -f "$log"
