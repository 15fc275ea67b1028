# Sourced by the scripts that run a program in a real window under Xvfb.
#
#   wait_for_window TITLE_REGEX PID SECONDS
# prints the id of the first visible window whose title matches, once it shows. It gives up
# early when the program has ended, and late (after SECONDS) when it is alive but shows no
# window; either way it says on standard error what it saw: the program's state and threads,
# the X server's windows and, where gdb is installed, where each thread of the program stands.

wait_for_window() {
  local title="$1" pid="$2" deadline=$((SECONDS + $3)) id=""
  while :; do
    id="$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1)" || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "wait_for_window: the program (pid $pid) ended before its window showed" >&2
      return 1
    fi
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.2
  done
  {
    echo "wait_for_window: no visible window titled '$title' after $3 s; the program (pid $pid) is alive"
    echo "--- its state: $(grep -E '^(State|Threads):' "/proc/$pid/status" 2>/dev/null | tr '\n' ' ')"
    for task in /proc/"$pid"/task/*; do
      echo "thread ${task##*/} $(cat "$task/comm" 2>/dev/null): waits in $(cat "$task/wchan" 2>/dev/null)"
    done
    echo "--- the X server's windows:"
    xwininfo -root -tree 2>&1 | head -n 40
    if command -v gdb >/dev/null; then
      echo "--- where its threads stand:"
      timeout 60 gdb -q -batch -p "$pid" -ex "thread apply all bt 25" 2>&1 | grep -E '^(Thread|#)' | head -n 200
    fi
  } >&2
  return 1
}
