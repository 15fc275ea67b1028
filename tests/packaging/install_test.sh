#!/usr/bin/env bash
# Installs the app under a scratch prefix and runs the installed copy from another folder:
# it must find its module beside its own executable through the link on the PATH. Then the
# Debian package must hold the same layout.
# Usage: install_test.sh BUILD-DIR DEB-DIR APP-DIR APP-ID
set -euo pipefail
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
         share/man/man1/guitar-notes.1.gz share/doc/guitar-notes/changelog.gz share/doc/guitar-notes/copyright)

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

# The Debian package holds the same files, and its Depends names the runtime packages.
contents="$(dpkg-deb -c "$deb")"
for f in "${shipped[@]}"; do
  grep -q " ./usr/$f" <<<"$contents" || { echo "package lacks /usr/$f"; exit 1; }
done
grep -q "./usr/bin/guitar-notes -> ../$appdir/guitar-notes" <<<"$contents" ||
  { echo "package lacks the link on the PATH"; exit 1; }
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libc6 libfluidsynth3 libsdl2-2.0-0 libaubio5 timgm6mb-soundfont fonts-dejavu-core fonts-freefont-ttf; do
  grep -q "$p" <<<"$depends" || { echo "package does not depend on $p: $depends"; exit 1; }
done
echo "package $(basename "$deb") holds the app"
