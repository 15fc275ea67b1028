#!/usr/bin/env bash
# Sets up the machine for the tests: installs the Debian packages of `scripts/install-deps.sh test`
# that are missing (the app's, plus GoogleTest, Google Benchmark, Xvfb and the X tools, clang's
# sanitizer and fuzzing runtime, lintian and the desktop validators), as root or through sudo.
# Then builds a preset and runs every test.
#   scripts/test.sh                  the release build's tests, then the web build's in Chromium
#   scripts/test.sh release|clang|asan|tsan
#                                    one desktop preset (clang: the release build compiled by
#                                    clang; tsan: ThreadSanitizer over every test but the Debian
#                                    package's)
#   scripts/test.sh web              the site and its browser tests (scripts/web.sh test, which
#                                    installs `scripts/install-deps.sh web`)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  bash scripts/test.sh release
  exec bash scripts/test.sh web
fi
preset="$1"
if [ "$preset" = web ]; then
  exec bash scripts/web.sh test
fi
bash scripts/install-deps.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
if [ "$preset" = tsan ]; then
  # ThreadSanitizer cannot start where the kernel randomises addresses over more bits than it
  # expects ("unexpected memory mapping"); the tests run with that randomisation off.
  exec setarch "$(uname -m)" -R ctest --preset "$preset" -j "$(nproc)"
fi
ctest --preset "$preset" -j "$(nproc)"
