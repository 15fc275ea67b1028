#!/usr/bin/env bash
# Installs the Debian packages one purpose needs, one list per purpose:
#   scripts/install-deps.sh app    building and running the app, and building its Debian package
#   scripts/install-deps.sh test   the app's list plus the test tools (CTest's tests, the fuzz
#                                  target, the benchmarks and the package checks); also the
#                                  default when no purpose is given
#   scripts/install-deps.sh web    the app's list plus the web build and its browser tests:
#                                  emscripten, Chromium, fonttools, Node.js (scripts/web.sh)
# Packages already present are left alone; apt-get runs only when something is missing, as root,
# or through sudo for a user who is not root.
set -euo pipefail

app_packages=(
  build-essential g++ cmake pkg-config dpkg-dev
  libsdl2-dev libx11-dev libfreetype-dev libpng-dev libstb-dev zlib1g-dev libfontconfig-dev
  libfluidsynth-dev timgm6mb-soundfont libaubio-dev libsqlite3-dev
  fonts-dejavu-core fonts-freefont-ttf
  librsvg2-bin
)
test_packages=(
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev espeak-ng
  fluidsynth fluid-soundfont-gm musescore-general-soundfont-small sox python3-numpy python3-scipy
  xvfb xauth xdotool imagemagick libxdamage-dev
  libxtst-dev libpulse-dev pulseaudio pulseaudio-utils
  clang libclang-rt-14-dev clang-tidy clang-format
  lintian desktop-file-utils appstream file man-db
)
web_packages=(emscripten chromium libstb-dev fonttools)
# Node.js may come from elsewhere than Debian (its npm then comes with it): only a missing
# command asks for Debian's package.
command -v node >/dev/null 2>&1 || web_packages+=(nodejs)
command -v npm >/dev/null 2>&1 || web_packages+=(npm)

case "${1:-}" in
  app)
    purpose="building and running the app"
    packages=("${app_packages[@]}")
    ;;
  test | "")
    purpose="building the app and running its tests"
    packages=("${app_packages[@]}" "${test_packages[@]}")
    ;;
  web)
    purpose="building the web site and running its browser tests"
    packages=("${app_packages[@]}" "${web_packages[@]}")
    ;;
  *)
    echo "usage: scripts/install-deps.sh app|test|web" >&2
    exit 2
    ;;
esac

# Unpacked counts as present: while dpkg runs the triggers of another install (the package
# test installs the app), packages such as man-db are briefly not "installed".
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null |
    grep -qE '^install ok (installed|triggers-pending|triggers-awaited|half-configured)$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything for $purpose is installed"
  exit 0
fi

sudo_cmd=()
how="as root"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
    how="through sudo (you are not root)"
  else
    echo "install-deps: $purpose needs ${missing[*]}; installing them needs root or sudo" >&2
    exit 1
  fi
fi

echo "install-deps: installing for $purpose, $how: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt or dpkg run on the machine to finish instead of failing at once.
wait_for_lock=(-o DPkg::Lock::Timeout=300)
"${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" update -qq
"${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
