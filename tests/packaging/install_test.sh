#!/usr/bin/env bash
# Installs the app under a scratch prefix and runs the installed copy from another folder:
# it must find its module beside its own executable through the link on the PATH.
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
prefix="$(mktemp -d)"
elsewhere="$(mktemp -d)"
trap 'rm -rf "$prefix" "$elsewhere"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for f in bin/guitar-notes lib/guitar-notes/guitar-notes lib/guitar-notes/2.so lib/guitar-notes/libplatform.so \
         share/applications/guitar-notes.desktop share/icons/hicolor/scalable/apps/guitar-notes.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -L "$prefix/bin/guitar-notes" ] || { echo "bin/guitar-notes is not a link"; exit 1; }

cd "$elsewhere"
out="$(printf 'start\ntap button_1\nframe contentLoader/ContentRoot\nquit\n' |
       SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$prefix/bin/guitar-notes" --headless)"
if ! grep -qx '= 1' <<<"$out"; then
  echo "the installed app did not load its module:"
  echo "$out"
  exit 1
fi
echo "installed app loads its module from $prefix/lib/guitar-notes"

# The Debian package holds the same layout and names the runtime packages it needs.
(cd "$elsewhere" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$elsewhere/deb" >/dev/null)
deb="$(ls "$elsewhere"/deb/*.deb)"
contents="$(dpkg-deb -c "$deb")"
grep -q './usr/lib/guitar-notes/2.so' <<<"$contents" || { echo "package lacks the module"; exit 1; }
grep -q './usr/bin/guitar-notes -> ../lib/guitar-notes/guitar-notes' <<<"$contents" ||
  { echo "package lacks the link on the PATH"; exit 1; }
grep -q 'libfluidsynth3' <<<"$(dpkg-deb -f "$deb" Depends)" || { echo "package does not depend on FluidSynth"; exit 1; }
echo "package $(basename "$deb") holds the app"
