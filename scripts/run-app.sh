#!/usr/bin/env bash
# Sets up the machine for building and running the app (no test tools), builds the app alone
# in build/app and starts it in a window. Options go to the app: scripts/run-app.sh --help
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh app
cmake --preset app >/dev/null
cmake --build --preset app -j "$(nproc)"
exec build/app/bin/guitar-notes "$@"
