#!/usr/bin/env bash
# Sets up the machine, builds the app and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target guitar-notes content_module
exec build/release/bin/guitar-notes "$@"
