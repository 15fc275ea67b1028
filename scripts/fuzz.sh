#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while: the console's command
# reader, the WAV reader and the module file check. Usage: scripts/fuzz.sh [seconds per target]
# Each target's corpus grows in build/fuzz/corpus/NAME, from the committed seeds (fuzz/corpus)
# and the seed files build/fuzz/make_seeds writes. A crash leaves its input in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
bash scripts/install-deps.sh test
cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/fuzz -j "$(nproc)"
corpus=build/fuzz/corpus
mkdir -p "$corpus/console"
cp -n fuzz/corpus/* "$corpus/console/" 2>/dev/null || true
build/fuzz/make_seeds "$corpus/wav" "$corpus/module_file"

run() {
  local target="$1" max_len="$2"
  echo "fuzz: $target for ${seconds}s"
  (cd build/fuzz && ./"$target" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    "corpus/${target%_fuzz}")
}
run console_fuzz 256
run wav_fuzz 4096
run module_file_fuzz 4096
