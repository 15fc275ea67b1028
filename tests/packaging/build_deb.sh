#!/usr/bin/env bash
# Builds the Debian package from this build tree into OUT-DIR, for the package tests.
# Usage: build_deb.sh BUILD-DIR OUT-DIR
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$out" >cpack.log 2>&1 || { cat cpack.log; exit 1; }
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
