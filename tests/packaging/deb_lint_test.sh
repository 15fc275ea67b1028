#!/usr/bin/env bash
# The Debian package as a packager checks it: lintian at its most demanding, the desktop
# entry and the AppStream metadata through their validators, the changelog's version.
# Usage: deb_lint_test.sh DEB-DIR VERSION
set -euo pipefail
deb="$(ls "$1"/*.deb)"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Tags that stay, each explained in the README's packaging section; anything else fails,
# errors and warnings always.
explained=(executable-in-usr-lib spelling-error-in-binary)
status=0
lintian -EviIL +pedantic "$deb" >"$work/lintian.txt" 2>&1 || status=$?
[ "$status" -le 1 ] || fail "lintian did not run (status $status): $(grep -v '^N:' "$work/lintian.txt" | head -3)"
grep -E '^[EWIPXO]: ' "$work/lintian.txt" >"$work/tags.txt" || true
echo "lintian -EviIL +pedantic $(basename "$deb"):"
sed 's/^/  /' "$work/tags.txt"
while read -r kind _ tag _; do
  case "$kind" in
    E: | W:) fail "lintian $kind $tag" ;;
    *) [[ " ${explained[*]} " == *" $tag "* ]] || fail "lintian $kind $tag is not explained in the README" ;;
  esac
done <"$work/tags.txt"

dpkg-deb -x "$deb" "$work/root"
desktop=("$work"/root/usr/share/applications/*.desktop)
metainfo=("$work"/root/usr/share/metainfo/*.metainfo.xml)
[ ${#desktop[@]} -eq 1 ] && [ -f "${desktop[0]}" ] || fail "expected one desktop entry"
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "expected one AppStream file"

echo "desktop-file-validate $(basename "${desktop[0]}"):"
desktop-file-validate "${desktop[0]}" >"$work/desktop.txt" 2>&1 || fail "desktop-file-validate"
sed 's/^/  /' "$work/desktop.txt"
[ ! -s "$work/desktop.txt" ] || fail "desktop-file-validate printed hints"
for key in Name GenericName Comment Keywords; do
  for lang in es it fr pt; do
    grep -q "^$key\[$lang\]=" "${desktop[0]}" || fail "desktop entry lacks $key[$lang]"
  done
done

echo "appstreamcli validate --pedantic --no-net $(basename "${metainfo[0]}"):"
appstreamcli validate --pedantic --no-net "${metainfo[0]}" >"$work/appstream.txt" 2>&1 ||
  fail "appstreamcli validate"
sed 's/^/  /' "$work/appstream.txt"
# The software centre finds the desktop entry by the metadata's launchable.
launchable="$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")"
[ "$launchable" = "$(basename "${desktop[0]}")" ] || fail "launchable '$launchable' is not the desktop entry"

latest="$(zcat "$work/root/usr/share/doc/guitar-notes/changelog.gz" | head -1)"
[[ "$latest" == "guitar-notes ($version) "* ]] || fail "the changelog's newest entry is not $version: $latest"

if [ "$failures" -ne 0 ]; then
  echo "$failures package checks failed"
  exit 1
fi
echo "package $(basename "$deb"): lintian, desktop entry, AppStream metadata and changelog clean"
