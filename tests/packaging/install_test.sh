#!/usr/bin/env bash
# Installs the app under a scratch prefix and runs the installed copy from another folder:
# it must find its module beside its own executable through the link on the PATH. Then the
# Debian package must hold the same layout.
# Usage: install_test.sh BUILD-DIR DEB-DIR APP-DIR APP-ID
set -euo pipefail
x_server="$(dirname "$(realpath "$0")")/../window/x_server.sh"
build_dir="$(cd "$1" && pwd)"
deb="$(ls "$2"/*.deb)"
appdir="$3"  # the private folder, relative to the prefix
app_id="$4"
prefix="$(mktemp -d)"
elsewhere="$(mktemp -d)"
trap 'rm -rf "$prefix" "$elsewhere"' EXIT

shipped=(bin/guitar-notes "$appdir/guitar-notes" "$appdir/2.so" "$appdir/libplatform.so"
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
         share/icons/hicolor/scalable/apps/guitar-notes.svg
         share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/guitar-notes.png
         share/guitar-notes/guitar.sf2 share/man/man1/guitar-notes.1.gz share/doc/guitar-notes/changelog.gz share/doc/guitar-notes/copyright)

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for f in "${shipped[@]}"; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -L "$prefix/bin/guitar-notes" ] || { echo "bin/guitar-notes is not a link"; exit 1; }
for size in 48 64 128 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/guitar-notes.png" | grep -q "PNG image data, $size x $size," ||
    { echo "the ${size}x${size} icon is not a PNG of that size"; exit 1; }
done

cd "$elsewhere"
out="$(printf 'start\ntap button_1\nframe contentLoader/ContentRoot\nquit\n' |
       SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$prefix/bin/guitar-notes" --headless)"
if ! grep -qx '= 1' <<<"$out"; then
  echo "the installed app did not load its module:"
  echo "$out"
  exit 1
fi
echo "installed app loads its module from $prefix/$appdir"

# In a window its sound starts with the SoundFont it carries (SDL's dummy audio device plays
# into nothing); without that file it says it is silent, so the first run's silence about it
# means the file was found.
window_run() {
  SDL_AUDIODRIVER=dummy GN_EXIT_AFTER_FRAMES=24 timeout 60 bash "$x_server" --screen 1280x1024x24 "$prefix/bin/guitar-notes" 2>&1
}
out="$(window_run)"
if grep -q 'Sound off' <<<"$out"; then
  echo "the installed app in a window is silent:"
  echo "$out"
  exit 1
fi
mv "$prefix/share/guitar-notes/guitar.sf2" "$prefix/guitar.sf2.away"
out="$(window_run)"
mv "$prefix/guitar.sf2.away" "$prefix/share/guitar-notes/guitar.sf2"
grep -qx 'Sound off: no SoundFont found' <<<"$out" ||
  { echo "the installed app without its SoundFont did not say it is silent:"; echo "$out"; exit 1; }
echo "installed app plays its own SoundFont"

# The Debian package holds the same files, and its Depends names the runtime packages.
contents="$(dpkg-deb -c "$deb")"
for f in "${shipped[@]}"; do
  grep -q " ./usr/$f" <<<"$contents" || { echo "package lacks /usr/$f"; exit 1; }
done
grep -q "./usr/bin/guitar-notes -> ../$appdir/guitar-notes" <<<"$contents" ||
  { echo "package lacks the link on the PATH"; exit 1; }
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libc6 libfluidsynth3 libsqlite3-0 libfreetype6 libfontconfig1 libsdl2-2.0-0 fonts-dejavu-core fonts-freefont-ttf; do
  grep -q "$p" <<<"$depends" || { echo "package does not depend on $p: $depends"; exit 1; }
done
# Listening's library is recommended, not required.
! grep -q "aubio" <<<"$depends" || { echo "package depends on aubio: $depends"; exit 1; }
[ "$(dpkg-deb -f "$deb" Recommends)" = "libaubio5" ] ||
  { echo "package does not recommend libaubio5: $(dpkg-deb -f "$deb" Recommends)"; exit 1; }
# It carries its SoundFont.
! grep -q "soundfont" <<<"$depends" || { echo "package depends on a SoundFont: $depends"; exit 1; }
echo "package $(basename "$deb") holds the app"
