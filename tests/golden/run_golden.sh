#!/usr/bin/env bash
# One end-to-end case: runs a console script headless and compares what it prints with the
# expected transcript beside it, exactly. The exit status must be 1 exactly when the
# transcript holds a "!" line.
#
#   run_golden.sh GUITAR_NOTES CASE.cmd           check CASE.out
#   UPDATE_GOLDEN=1 run_golden.sh GUITAR_NOTES CASE.cmd   rewrite CASE.out from this run
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: run_golden.sh GUITAR_NOTES CASE.cmd" >&2
  exit 2
fi
app=$(realpath "$1")
script=$(realpath "$2")
expected="${script%.cmd}.out"

# Screenshots and other files the script writes land in a scratch folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
actual="$work/actual.out"
# The sound files the listening scripts hear, by the same relative names on every front end.
ln -s "$(dirname "$script")/sounds" "$work/sounds"

(cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$app" --headless --script "$script") >"$actual"
status=$?

if [ "${UPDATE_GOLDEN:-0}" = 1 ]; then
  cp "$actual" "$expected"
  echo "wrote $expected (exit status $status)"
  exit 0
fi

if [ ! -f "$expected" ]; then
  echo "no expected transcript $expected; run with UPDATE_GOLDEN=1 to create it" >&2
  exit 1
fi
if ! diff -u --text --label expected --label actual "$expected" "$actual"; then
  echo "transcript of $(basename "$script") differs from $(basename "$expected")" >&2
  exit 1
fi
if grep -q '^! ' "$expected"; then want=1; else want=0; fi
if [ "$status" -ne "$want" ]; then
  echo "exit status $status, expected $want" >&2
  exit 1
fi
echo "ok: $(basename "$script")"
