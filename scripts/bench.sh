#!/usr/bin/env bash
# Builds the release configuration and runs every benchmark, printing the figures.
# The window and tap benchmarks need an X display: without DISPLAY they run under xvfb-run.
# Usage: scripts/bench.sh [build-dir]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGN_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target guitar-notes content_module \
  display_bench exercise_bench render_bench section_frame_bench audio_bench process_bench \
  window_bench minimal_sdl_window listen_bench listen_corpus_bench \
  tap_sound_bench minimal_sdl_click progress_bench
bin="$build/bin"

echo "== machine: $(nproc) threads, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
# No sound card is needed: the audio benchmarks use SDL's dummy driver unless one is chosen.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
run() {
  echo "== $1"
  "$bin/$1" --benchmark_counters_tabular=false "${@:2}"
}
in_x() {
  if [ -n "${DISPLAY:-}" ]; then
    run "$@"
  else
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
    echo "== $1 (under xvfb-run, with a session bus)"
    # Large enough for a 1920×1080 window; the app's first window is 80 % of it. A session bus
    # as a desktop has: without one the references' SDL forks them to look for dbus-launch
    # while the app, which finds no bus to autolaunch, does not.
    command -v dbus-run-session >/dev/null || { echo "dbus-run-session is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
    dbus-run-session -- xvfb-run -a -s "-screen 0 2560x1600x24" "$bin/$1" --benchmark_counters_tabular=false "${@:2}"
  fi
}
run display_bench
run exercise_bench
run render_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
run section_frame_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
in_x audio_bench
in_x process_bench
in_x window_bench
# Starts its own PulseAudio server (a null sink) and picks SDL's pulseaudio driver itself.
in_x tap_sound_bench
run listen_bench
# The listener on sound it was not tuned on: the corpus is written at bench time (a few GB
# under the build folder, nothing committed), then scored on its test and held-out sets.
corpus="$build/listen-corpus"
for set in test heldout; do
  echo "== listen_corpus_bench ($set set)"
  [ -f "$corpus/$set/manifest.tsv" ] || /usr/bin/python3 scripts/listen_corpus.py "$corpus" "$set"
  "$bin/listen_corpus_bench" "$corpus" "$set"
done
run progress_bench
# The web build's budgets in headless Chromium (first frame, transfer, drill frame).
echo "== web (scripts/web.sh bench)"
bash scripts/web.sh bench
