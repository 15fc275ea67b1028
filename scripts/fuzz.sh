#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
bash scripts/install-deps.sh test
cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/fuzz -j "$(nproc)"
mkdir -p build/fuzz/corpus
cp -n fuzz/corpus/* build/fuzz/corpus/ 2>/dev/null || true
build/fuzz/console_fuzz -max_total_time="$seconds" -max_len=256 -print_final_stats=1 build/fuzz/corpus
