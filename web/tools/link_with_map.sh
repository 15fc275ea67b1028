#!/usr/bin/env bash
# Runs a link command (CMake's RULE_LAUNCH_LINK) and keeps what it prints, the linker's map
# (wasm-ld --print-map), in the file named first: emscripten passes no --Map option on.
#   bash web/tools/link_with_map.sh MAP_FILE COMMAND...
set -euo pipefail
map="$1"
shift
"$@" > "$map.part"
mv "$map.part" "$map"
