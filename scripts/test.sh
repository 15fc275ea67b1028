#!/usr/bin/env bash
# Sets up the machine for the tests: installs the Debian packages of `scripts/install-deps.sh test`
# that are missing (the app's, plus GoogleTest, Google Benchmark, Xvfb and the X tools, clang's
# sanitizer and fuzzing runtime, lintian and the desktop validators), as root or through sudo.
# Then builds a preset and runs every test. Usage: scripts/test.sh [release|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/install-deps.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
