#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the app needs.
# Packages already present are left alone; apt-get runs only when something is missing.
set -euo pipefail

packages=(
  build-essential g++ cmake pkg-config ninja-build
  libsdl2-dev libfreetype-dev libstb-dev zlib1g-dev libfontconfig-dev
  libfluidsynth-dev timgm6mb-soundfont
  fonts-dejavu-core fonts-freefont-ttf
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool imagemagick xauth libx11-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
