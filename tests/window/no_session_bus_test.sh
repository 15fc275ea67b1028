#!/usr/bin/env bash
# Started in a window where no session bus can be found (no address set, no bus socket in the
# user's runtime folder), the app goes on without D-Bus: nothing runs dbus-launch to autolaunch
# one (a fork of the starting app, which can hang there), and the app starts, draws and ends.
#   no_session_bus_test.sh PATH/TO/guitar-notes PATH/TO/x_server.sh
set -euo pipefail
app="$(realpath "$1")"
x_server="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/run"
chmod 700 "$work/run"
# A dbus-launch first on the PATH that notes it was run, as an autolaunch would run it.
cat >"$work/bin/dbus-launch" <<MARK
#!/bin/sh
touch "$work/autolaunched"
exit 1
MARK
chmod +x "$work/bin/dbus-launch"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$(realpath "$0")")/lsan.supp"
status=0
"$x_server" env -u DBUS_SESSION_BUS_ADDRESS PATH="$work/bin:$PATH" XDG_RUNTIME_DIR="$work/run" HOME="$work" \
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy GN_EXIT_AFTER_FRAMES=24 timeout 60 "$app" \
  >"$work/out.txt" 2>"$work/err.txt" </dev/null || status=$?
if [ "$status" -ne 0 ]; then
  echo "no_session_bus: the app ended with status $status"
  tail -n 20 "$work/err.txt"
  exit 1
fi
if [ -e "$work/autolaunched" ]; then
  echo "no_session_bus: the app's start ran dbus-launch to autolaunch a session bus"
  exit 1
fi
echo "no_session_bus: started and ended without D-Bus, nothing autolaunched"
