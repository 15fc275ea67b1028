#!/usr/bin/env bash
# Runs a command under a virtual X server of its own (Xvfb), with a D-Bus session bus of its
# own, as a desktop has, and answers the command's status.
#   x_server.sh [--screen WxHxD] COMMAND [ARG...]        (screen: 1600x1000x24 unless told)
# As `xvfb-run -a`, but the server picks its display number itself (-displayfd) while it takes
# the number's lock: xvfb-run looks for a free number first and starts the server after, so
# two started at once (parallel tests, or other test runs on the machine) can choose the same
# one, and the one that loses runs its command against the other's server, whose cookie it
# lacks ("unable to open display", "x11 not available").
# Without a session bus SDL's video start has libdbus fork the program to run dbus-launch
# ("autolaunch"), absent or not; a fork of a program that already runs threads (the window's
# font thread, a sanitizer's) can hang in the child before it runs anything, and the program
# with it, waiting for the child's answer before its window is made.
set -euo pipefail
screen=1600x1000x24
if [ "${1:-}" = --screen ]; then
  screen="$2"
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: x_server.sh [--screen WxHxD] COMMAND [ARG...]" >&2; exit 2; }
for tool in Xvfb xauth mcookie dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "x_server: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server reads its cookies when it starts, whichever display they are written for; the
# clients look one up by the display's name, added once the number is known.
cookie="$(mcookie)"
xauth -q -f "$work/auth" add :0 . "$cookie" 2>/dev/null
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$work/auth" 3>"$work/display" 2>"$work/server.log" &
server=$!
# The number comes once the server accepts clients; a server that fails closes the pipe.
read -r number <"$work/display" || true
if [ -z "${number:-}" ]; then
  echo "x_server: Xvfb did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi
xauth -q -f "$work/auth" add ":$number" . "$cookie"

# The bus's own complaints (it may not raise its file limit) go to its log, not the command's.
status=0
DISPLAY=":$number" XAUTHORITY="$work/auth" dbus-run-session -- bash -c 'exec 2>&3 3>&-; exec "$@"' x_server "$@" \
  3>&2 2>"$work/bus.log" || status=$?
exit "$status"
