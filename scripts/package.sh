#!/usr/bin/env bash
# Sets up the machine for building the app, builds the app alone (build/app) and writes its
# Debian package to build/. Install it with: sudo apt install ./build/guitar-notes_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh app
cmake --preset app >/dev/null
cmake --build --preset app -j "$(nproc)"
cpack --preset deb
