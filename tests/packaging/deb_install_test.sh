#!/usr/bin/env bash
# Installs the built Debian package on this machine with apt, runs the installed app headless
# through a lesson from a folder of its own, removes the package again and checks that none of
# its files or folders is left. Needs root (CI runs as root); skipped otherwise.
# Usage: deb_install_test.sh DEB-DIR VERSION
set -euo pipefail
deb="$(cd "$1" && ls "$PWD"/*.deb)"
version="$2"
skip=77

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the package on the machine needs root (CI runs the tests as root)"
  exit "$skip"
fi
for tool in apt-get dpkg dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is missing (not a Debian system)"; exit "$skip"; }
done

# One install at a time on this machine: other build trees may run this test at once.
exec 9>/tmp/guitar-notes-install-test.lock
flock -w 600 9

work="$(mktemp -d)"
cleanup() {
  dpkg --purge guitar-notes >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

if dpkg-query -W -f='${Status}' guitar-notes 2>/dev/null | grep -q 'install ok installed'; then
  echo "note: guitar-notes $(dpkg-query -W -f='${Version}' guitar-notes) was installed; this test replaces and removes it"
fi

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.txt" 2>&1 ||
  { cat "$work/apt.txt"; echo "FAIL: apt-get could not install $(basename "$deb")"; exit 1; }
installed="$(dpkg-query -W -f='${Status} ${Version}' guitar-notes)"
[ "$installed" = "install ok installed $version" ] || { echo "FAIL: dpkg reports '$installed'"; exit 1; }

[ "$(guitar-notes --version)" = "guitar-notes $version" ] || { echo "FAIL: the installed guitar-notes --version"; exit 1; }

# A lesson: load the lessons, open the Spanish section of the staff track, open drill 1 with
# time, answer its first question (E4) right, let the feedback end, close the drill.
section=contentLoader/ContentRoot
launcher=$section/section_menu/launcher_1_con
drill=$launcher/@mc_ej_esp_con1
cat >"$work/lesson.txt" <<LESSON
start
tap button_1
tap $section/btn_zoom_esp
tap $section/btn_esp
frame $section
tap $launcher/btn_notas_jalar
tap $drill/btn_play_ej_esp_1
frame $drill
tap $drill/btn_E4
sounds
text $drill/score_txt
step 48
tap $drill/btn_cerrar_ej
step 2
frame $section
exists $drill
screenshot lesson.png
quit
LESSON
expected='= 5
= 2
= E4
= 1
= 5
= no'
cd "$work"
status=0
guitar-notes --script lesson.txt >out.txt 2>err.txt || status=$?
answers="$(grep -v '^trace: ' out.txt || true)"
if [ "$status" -ne 0 ] || [ "$answers" != "$expected" ] || [ ! -s lesson.png ]; then
  echo "FAIL: the installed app's lesson (status $status); answers:"
  echo "$answers"
  echo "expected:"
  echo "$expected"
  cat err.txt
  exit 1
fi
echo "installed $(basename "$deb"); /usr/bin/guitar-notes ran a lesson from $work"

# Every file, link and folder of the package's own (its folders named guitar-notes) goes away.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's:^\./:/:; s:/$::' >"$work/paths.txt"
mapfile -t own < <(grep -E '/(guitar-notes|[^/]*guitar[-_]notes[^/]*)$' "$work/paths.txt" || true)
mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's:^\./:/:')
apt-get purge -y -qq -o DPkg::Lock::Timeout=300 guitar-notes >"$work/apt.txt" 2>&1 ||
  { cat "$work/apt.txt"; echo "FAIL: apt-get could not remove guitar-notes"; exit 1; }
left=()
for path in "${files[@]}" "${own[@]}"; do
  if [ -e "$path" ] || [ -L "$path" ]; then left+=("$path"); fi
done
if dpkg-query -W -f='${Status}' guitar-notes 2>/dev/null | grep -qv 'not-installed'; then
  left+=("dpkg status: $(dpkg-query -W -f='${Status}' guitar-notes)")
fi
if [ ${#left[@]} -ne 0 ]; then
  echo "FAIL: left after removing the package:"
  printf '  %s\n' "${left[@]}"
  exit 1
fi
echo "removed guitar-notes: none of its ${#files[@]} files and links, nor its folders, is left"
