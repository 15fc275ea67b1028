#!/usr/bin/env bash
# Stands in for `guitar-notes --headless [--script FILE]` with the web build: the same console
# inside headless Chromium (web/tools/console.mjs), so the desktop's end-to-end scripts run
# unchanged against the site. GN_SITE_DIR names the built site (default build/web).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
args=()
for arg in "$@"; do
  [ "$arg" = --headless ] || args+=("$arg")
done
exec node "$root/web/tools/console.mjs" --site "${GN_SITE_DIR:-$root/build/web}" "${args[@]}"
