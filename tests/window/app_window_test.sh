#!/usr/bin/env bash
# The app in a real window under a virtual X server, as a student starts it: the window
# opens; a press dragged off the shell's "Open the lessons" button, a right and a middle
# click do nothing; a click on it loads the lessons (their first trace lines appear on
# standard output); a screenshot of the window shows the home screen; Tab and Return close
# and reopen the lessons; a close request from the window system ends the app with status 0.
# The window carries the app's own icon for task bars (the 64-pixel rendering of its SVG).
#
#   app_window_test.sh PATH/TO/guitar-notes PATH/TO/close_request PATH/TO/window_icon_probe
#   APP_WINDOW_SHOT=FILE app_window_test.sh ...   also keeps the screenshot in FILE
set -euo pipefail
app="$(realpath "$1")"
close_request="$(realpath "$2")"
icon_probe="$(realpath "$3")"

if [ -z "${APP_WINDOW_INSIDE_X:-}" ]; then
  for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "app_window: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  done
  # No terminal, no window manager: only the virtual server and this script.
  exec env APP_WINDOW_INSIDE_X=1 timeout 150 bash "$(dirname "$(realpath "$0")")/x_server.sh" --screen 1600x1000x24 bash "$0" "$@" </dev/null
fi

# shellcheck source=tests/window/wait_for_window.sh
. "$(dirname "$(realpath "$0")")/wait_for_window.sh"
work="$(mktemp -d)"
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "app_window: $*" >&2
  echo "--- the app's standard output:" >&2
  cat "$work/out.txt" >&2 || true
  echo "--- its standard error:" >&2
  tail -n 40 "$work/err.txt" >&2 || true
  exit 1
}

# Waits up to $2 seconds for the exact line $1 on the app's standard output.
wait_for_line() {
  local line="$1" deadline=$((SECONDS + $2))
  until grep -qxF -- "$line" "$work/out.txt"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
}

# Leaks are reported as in every other test, but for the one buffer libdbus (used by SDL)
# keeps to process exit (tests/window/lsan.supp).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$(realpath "$0")")/lsan.supp"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$app" >"$work/out.txt" 2>"$work/err.txt" </dev/null &
app_pid=$!

# The title set in shell/main.cpp.
# A loaded machine can take a while; the wait says what it saw when it gives up.
window_id="$(wait_for_window '^Guitar Notes$' "$app_pid" 60)" || fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window_id")"
echo "app_window: window $window_id, $WIDTH x $HEIGHT"

# width height centre-alpha corner-alpha of each image in _NET_WM_ICON
# The icon is handed over once the first frame is on screen, a moment after the window shows.
icon_deadline=$((SECONDS + 30))
until icons="$("$icon_probe" "$window_id")"; do
  [ "$SECONDS" -lt "$icon_deadline" ] || fail "the window has no icon (_NET_WM_ICON)"
  sleep 0.1
done
[ "$icons" = "64 64 255 0" ] || fail "expected one 64x64 icon, opaque in the middle and clear in the corner: $icons"

# Stage point -> window point, through the letterbox (scaled to fit, centred).
to_window() {
  awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
    s = w / 1280; if (h / 720 < s) s = h / 720;
    printf "%d %d\n", (w - 1280 * s) / 2 + x * s, (h - 720 * s) / 2 + y * s }'
}

# The shell is up once its consent flow has answered; the lessons are not loaded yet.
wait_for_line "updateSuccessHandler" 30 || fail "the shell did not start its consent flow"
if grep -qxF "Google Play Services are Available" "$work/out.txt"; then fail "the lessons loaded before any click"; fi

lessons_opened() { grep -cxF "Google Play Services are Available" "$work/out.txt" || true; }

# The centre of "Open the lessons" (stage 440,430 400x96).
read -r click_x click_y < <(to_window 640 478)
read -r off_x off_y < <(to_window 100 650)
# A tap fires on release over the part pressed: press, drag off and release does nothing,
# and neither do the right and middle buttons.
xdotool mousemove --window "$window_id" "$click_x" "$click_y"
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mousemove --window "$window_id" "$off_x" "$off_y"
sleep 0.1
xdotool mouseup 1
xdotool mousemove --window "$window_id" "$click_x" "$click_y"
sleep 0.1
xdotool click 3
xdotool click 2
sleep 0.8
[ "$(lessons_opened)" = 0 ] || fail "a press dragged off, a right or a middle click opened the lessons"

echo "app_window: clicking at $click_x,$click_y"
xdotool click 1
wait_for_line "Google Play Services are Available" 20 || fail "the click did not open the lessons"
wait_for_line "Adverts Supported:       true" 20 || fail "the lessons did not set up their adverts"

# Reads one window pixel as "r g b".
pixel() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
near() {  # near R G B R' G' B': each channel within a few steps (smooth scaling)
  awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" -v e="$5" -v f="$6" 'BEGIN {
    exit !((a - d) ^ 2 <= 36 && (b - e) ^ 2 <= 36 && (c - f) ^ 2 <= 36) }'
}

# The home screen's page colour (245,240,230) where nothing stands on it: the margins beside
# the title and below the track cards. The shell's own screen is dark teal.
home_points="40,150 1240,150 40,680 640,660 1240,680"
shows_home() {
  local point sx sy wx wy
  for point in $home_points; do
    sx=${point%,*} sy=${point#*,}
    read -r wx wy < <(to_window "$sx" "$sy")
    # shellcheck disable=SC2046
    near $(pixel "$wx" "$wy") 245 240 230 || return 1
  done
}

# The screen is drawn a few frames after the click; try a few screenshots before failing.
shown=no
for _ in $(seq 20); do
  import -window "$window_id" "$work/shot.png"
  if shows_home; then shown=yes; break; fi
  sleep 0.25
done
if [ -n "${APP_WINDOW_SHOT:-}" ]; then cp "$work/shot.png" "$APP_WINDOW_SHOT"; fi
size="$(convert "$work/shot.png" -format "%wx%h" info:)"
echo "app_window: screenshot $size"
[ "$size" = "${WIDTH}x${HEIGHT}" ] || fail "the screenshot is $size, not the window's ${WIDTH}x${HEIGHT}"
for point in $home_points; do
  read -r wx wy < <(to_window "${point%,*}" "${point#*,}")
  echo "app_window: stage $point -> window $wx,$wy: $(pixel "$wx" "$wy")"
done
[ "$shown" = yes ] || fail "the screenshot does not show the home screen's page colour"

# The title and its line ("Guitar Notes", stage 400,100 480x130): smooth text, many colours.
read -r tx ty < <(to_window 400 100)
read -r bx by < <(to_window 880 230)
colours="$(convert "$work/shot.png" -crop "$((bx - tx))x$((by - ty))+$tx+$ty" +repage -format "%k" info:)"
echo "app_window: $colours colours in the title area"
[ "$colours" -ge 32 ] || fail "the title area has only $colours colours: no title drawn"

# The keyboard: Tab focuses the shell's Exit control (first in reading order), Return taps it
# and the lessons close; Return again taps the same control, now "Open the lessons".
xdotool key --window "$window_id" Tab
sleep 0.2
xdotool key --window "$window_id" Return
# Only once the lessons have closed (the home screen gives way to the shell's own) does the
# next Return meet "Open the lessons": on a busy machine both could reach the app before it
# drew the change.
closed=no
for _ in $(seq 40); do
  import -window "$window_id" "$work/shot.png"
  if ! shows_home; then closed=yes; break; fi
  sleep 0.25
done
[ "$closed" = yes ] || fail "Tab and Return did not close the lessons"
xdotool key --window "$window_id" Return
for _ in $(seq 100); do
  [ "$(lessons_opened)" = 2 ] && break
  sleep 0.1
done
[ "$(lessons_opened)" = 2 ] || fail "Tab and Return did not close and reopen the lessons"
echo "app_window: keys reached the app"

# Closing the window, as its title bar's close button would.
"$close_request" "$window_id" || fail "the close request could not be sent"
status=0
for _ in $(seq 200); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the app did not end within 20 s of the close request"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the app ended with status $status"
echo "app_window: ok"
