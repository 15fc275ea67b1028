#!/usr/bin/env bash
# clang-tidy (the repository's .clang-tidy) over every C++ source of the clang build, which it
# configures when missing: any finding fails.
#   scripts/tidy.sh
# The two sources that compile stb_image's decoder (the window's icon, the tests' PNG reader) are
# left out: the analyser cannot follow it and reports stb's own paths as leaks and unset pixels.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v run-clang-tidy >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq \
    --no-install-recommends clang-tidy
fi
[ -f build/clang/compile_commands.json ] || cmake --preset clang >/dev/null
# Generated sources and headers the sources include must exist before they are read.
cmake --build --preset clang -j "$(nproc)" >/dev/null
root="$(pwd)"
status=0
run-clang-tidy -p build/clang -j "$(nproc)" -quiet \
  "^${root}/(platform|content|shell|tools|tests)/(?!render/png_file\.cpp|window/window_icon\.cpp)" > build/clang/tidy.log 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -qE '(warning|error): ' build/clang/tidy.log; then
  sed -E 's/\x1b\[[0-9;]*m//g' build/clang/tidy.log | grep -E '(warning|error): ' | sort -u >&2
  echo "tidy: findings above (build/clang/tidy.log)" >&2
  exit 1
fi
echo "tidy: no findings"
