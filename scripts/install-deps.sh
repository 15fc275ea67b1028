#!/usr/bin/env bash
# Installs the Debian packages one purpose needs, one list per purpose:
#   scripts/install-deps.sh app    building and running the app, and building its Debian package
#   scripts/install-deps.sh test   the app's list plus the test tools (CTest's tests, the fuzz
#                                  target, the benchmarks and the package checks); also the
#                                  default when no purpose is given
#   scripts/install-deps.sh web    the app's list plus the web build and its browser tests:
#                                  emscripten, Chromium, fonttools, Node.js (scripts/web.sh), and
#                                  a deb-src line for apt (aubio's source package)
# Packages already present are left alone; apt-get runs only when something is missing, as root,
# or through sudo for a user who is not root.
set -euo pipefail

app_packages=(
  build-essential g++ cmake pkg-config dpkg-dev
  libsdl2-dev libx11-dev libxext-dev libfreetype-dev libpng-dev libstb-dev zlib1g-dev libfontconfig-dev
  libfluidsynth-dev timgm6mb-soundfont libaubio-dev libsqlite3-dev
  fonts-dejavu-core fonts-freefont-ttf
  librsvg2-bin
)
test_packages=(
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev espeak-ng
  fluidsynth fluid-soundfont-gm musescore-general-soundfont-small csound-soundfont opl3-soundfont
  sox python3-numpy python3-scipy timidity freepats libstk-dev stk
  xvfb xauth dbus-daemon xdotool x11-utils gdb imagemagick libxdamage-dev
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

# The web build compiles aubio from Debian's source package (cmake/WebAubio.cmake): apt needs a
# deb-src line for it, from the mirror and release the machine already uses.
sources_file=/etc/apt/sources.list.d/guitar-notes-sources.sources
need_sources=false
if [ "${1:-}" = web ] && ! apt-cache showsrc aubio 2>/dev/null | grep -q '^Package: aubio$'; then
  need_sources=true
fi

if [ ${#missing[@]} -eq 0 ] && [ "$need_sources" = false ]; then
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

if [ "$need_sources" = true ]; then
  mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
  [ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)
  [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "install-deps: adding Debian's source packages ($mirror $release) to apt, for aubio's source: $sources_file"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" "$release" | "${sudo_cmd[@]}" tee "$sources_file" >/dev/null
fi

[ ${#missing[@]} -eq 0 ] || echo "install-deps: installing for $purpose, $how: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt or dpkg run on the machine to finish instead of failing at once.
wait_for_lock=(-o DPkg::Lock::Timeout=300)
"${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" update -qq
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
