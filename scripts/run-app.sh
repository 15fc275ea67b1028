#!/usr/bin/env bash
# Sets up the machine for building and running the app: installs the Debian packages of
# `scripts/install-deps.sh app` that are missing (compiler, CMake, SDL2, FreeType, fontconfig,
# FluidSynth and its SoundFont, the fonts, rsvg-convert; no test tools), as root or through
# sudo. Then builds the app alone in build/app and starts it in a window.
# Options go to the app: scripts/run-app.sh --help
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh app
cmake --preset app >/dev/null
cmake --build --preset app -j "$(nproc)"
exec build/app/bin/guitar-notes "$@"
