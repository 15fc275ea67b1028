#!/usr/bin/env bash
# The real window under a virtual X server: resize it to a shape unlike the stage's, click
# the probe's button where the letterboxed stage shows it, and check that the tap landed and
# that what the window shows (grabbed from the X server, and read back from the window) is
# pixel for pixel the stage painted headless at the window's scale, inside black bars.
# Usage: window_smoke.sh PATH/TO/window_probe
set -euo pipefail
probe="$1"

if [ -z "${WINDOW_SMOKE_INSIDE_X:-}" ]; then
  for tool in xdotool import; do
    command -v "$tool" >/dev/null || { echo "window_smoke: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  done
  exec env WINDOW_SMOKE_INSIDE_X=1 bash "$(dirname "$(realpath "$0")")/../window/x_server.sh" --screen 1600x1000x24 bash "$0" "$@" </dev/null
fi

# shellcheck source=tests/window/wait_for_window.sh
. "$(dirname "$(realpath "$0")")/../window/wait_for_window.sh"
work="$(mktemp -d)"
probe_pid=""
cleanup() {
  if [ -n "$probe_pid" ] && kill -0 "$probe_pid" 2>/dev/null; then kill "$probe_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Leaks are reported as in every other test, but for the one buffer libdbus (used by SDL)
# keeps to process exit (tests/window/lsan.supp).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$(realpath "$0")")/../window/lsan.supp"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$probe" "$work/shot" 60 >"$work/out.txt" 2>"$work/err.txt" &
probe_pid=$!

window_id="$(wait_for_window '^Window probe$' "$probe_pid" 60)" || true
if [ -z "$window_id" ]; then
  echo "window_smoke: the probe's window did not appear" >&2
  cat "$work/err.txt" >&2
  exit 1
fi

# 1000x800 is taller than 16:9, so the stage stands between black bars above and below.
xdotool windowsize "$window_id" 1000 800
for _ in $(seq 50); do
  eval "$(xdotool getwindowgeometry --shell "$window_id")"
  [ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 800 ] && break
  sleep 0.1
done
echo "window_smoke: window $WIDTH x $HEIGHT"
sleep 0.5

# The button's centre on the stage (800 + 300/2, 450 + 160/2), through the letterbox.
read -r click_x click_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
  s = w / 1280; if (h / 720 < s) s = h / 720;
  printf "%d %d\n", (w - 1280 * s) / 2 + 950 * s, (h - 720 * s) / 2 + 530 * s }')
echo "window_smoke: clicking at $click_x,$click_y"
xdotool mousemove --window "$window_id" "$click_x" "$click_y"
sleep 0.5
# What the X server shows, before the click, with the button highlighted under the mouse
# (the stage does not change on a tap).
import -window "$window_id" "$work/grab.png"
xdotool click 1

status=0
wait "$probe_pid" || status=$?
probe_pid=""
cat "$work/out.txt"
if [ "$status" -ne 0 ]; then
  echo "window_smoke: the probe exited with $status" >&2
  cat "$work/err.txt" >&2
  exit 1
fi
grep -qx tapped "$work/out.txt" || { echo "window_smoke: the click gave no tap" >&2; exit 1; }

read -r _ stage_x stage_y stage_w stage_h < <(grep '^stage ' "$work/out.txt")
echo "window_smoke: stage at $stage_x,$stage_y, $stage_w x $stage_h"
# 1000 wide: the stage is painted at 1000/1280 of its size, not scaled from 1280x720.
[ "$stage_w" = 1000 ] && [ "$stage_h" = 563 ] || { echo "window_smoke: the stage is not painted at the window's size" >&2; exit 1; }
read -r size colours < <("$probe" --describe "$work/shot.png")
echo "window_smoke: window's picture $size with $colours colours"
[ "$size" = "${stage_w}x${stage_h}" ] || { echo "window_smoke: the window's picture is $size" >&2; exit 1; }
[ "$colours" -gt 2 ] || { echo "window_smoke: the window's picture is blank" >&2; exit 1; }
differing="$("$probe" --compare "$work/shot.png" "$work/shot.headless.png")"
echo "window_smoke: $differing pixels differ between the window's picture and the headless one"
[ "$differing" = 0 ] || { echo "window_smoke: the window does not show the headless pixels" >&2; exit 1; }
differing="$("$probe" --compare "$work/grab.png" "$work/shot.headless.png" "$stage_x" "$stage_y")"
echo "window_smoke: $differing pixels differ between the X server's and the headless picture"
[ "$differing" = 0 ] || { echo "window_smoke: the X server does not show the headless pixels" >&2; exit 1; }
bar="$(convert "$work/grab.png" -crop "${WIDTH}x${stage_y}+0+0" +repage -format "%k %[fx:maxima.r]" info:)"
echo "window_smoke: the bar above the stage: $bar (colours, brightest red)"
[ "$bar" = "1 0" ] || { echo "window_smoke: the bar above the stage is not plain black" >&2; exit 1; }

# A still stage presents nothing; a change presents exactly the frames it happens in. The
# first frames may be presented more than once while the window system shows the window.
read -r word frames < <(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$probe" --presents)
echo "window_smoke: $word at frames $frames"
after_start="$(for f in $frames; do [ "$f" -gt 5 ] && printf '%s ' "$f"; done)"
[ "$after_start" = "60 63 66 " ] || { echo "window_smoke: frames 6 to 80 presented '$after_start', not '60 63 66 '" >&2; exit 1; }

# A still stage sleeps: between the events posted for frames 12 and 24 the loop draws nothing,
# yet each event comes on its own frame, and on time (frame 12 comes 11 periods after frame 1: 458 ms; the
# bounds leave room for a loaded machine). Awake, the loop would draw a frame each period.
read -r line < <(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$probe" --sleeps)
echo "window_smoke: $line"
read -r frame ms drawn < <(sed -E 's/^event at frame (-?[0-9]+) after ([0-9]+) ms, ([0-9]+) frames drawn$/\1 \2 \3/' <<<"$line")
[ "$frame" = 12 ] || { echo "window_smoke: the event came on frame $frame, not 12" >&2; exit 1; }
[ "$ms" -ge 440 ] && [ "$ms" -le 1500 ] || { echo "window_smoke: frame 12 came after $ms ms, not about 500" >&2; exit 1; }
[ "$drawn" -le 8 ] || { echo "window_smoke: $drawn frames drawn over 24 still frames: the loop did not sleep" >&2; exit 1; }
echo "window_smoke: ok"
