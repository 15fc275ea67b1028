#!/usr/bin/env bash
# The app's window carries its own icon for task bars and window switchers: the 64-pixel
# rendering of the app's SVG, opaque in the middle and clear in the rounded corner.
#
#   window_icon_test.sh PATH/TO/guitar-notes PATH/TO/window_icon_probe PATH/TO/close_request
set -euo pipefail
app="$(realpath "$1")"
probe="$(realpath "$2")"
close_request="$(realpath "$3")"

if [ -z "${WINDOW_ICON_INSIDE_X:-}" ]; then
  for tool in xvfb-run xauth xdotool; do
    command -v "$tool" >/dev/null || { echo "window_icon: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  done
  exec env WINDOW_ICON_INSIDE_X=1 timeout 60 xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@" </dev/null
fi

work="$(mktemp -d)"
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Leaks are reported as in every other test, but for the one buffer libdbus (used by SDL)
# keeps to process exit (tests/window/lsan.supp).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$(realpath "$0")")/lsan.supp"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$app" >"$work/out.txt" 2>"$work/err.txt" </dev/null &
app_pid=$!
window_id="$(timeout 30 xdotool search --sync --onlyvisible --name '^Guitar Notes$' | head -n 1)" || true
[ -n "$window_id" ] || { echo "window_icon: the window did not appear"; cat "$work/err.txt"; exit 1; }

icons="$("$probe" "$window_id")" || { echo "window_icon: the window has no icon (_NET_WM_ICON)"; exit 1; }
echo "window_icon: _NET_WM_ICON of window $window_id: $icons"
# width height centre-alpha corner-alpha
[ "$icons" = "64 64 255 0" ] || { echo "window_icon: expected one 64x64 icon, opaque in the middle, clear in the corner"; exit 1; }

"$close_request" "$window_id"
wait "$app_pid"
app_pid=""
