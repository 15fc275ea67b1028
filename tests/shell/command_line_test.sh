#!/usr/bin/env bash
# The command line as a user meets it: what goes to standard output and standard error, and
# the exit status, for help, version and mistakes.
set -uo pipefail
app="$1"
version="$2"
failures=0

# expect STATUS STDOUT-PATTERN STDERR-PATTERN ARGS... (patterns are extended regular expressions
# over the whole text, newlines included; an empty pattern means the stream must be empty)
expect() {
  local status="$1" out_pattern="$2" err_pattern="$3"
  shift 3
  local out err got
  out="$(mktemp)" err="$(mktemp)"
  "$app" "$@" >"$out" 2>"$err" </dev/null
  got=$?
  check() {  # NAME PATTERN FILE
    local text
    text="$(cat "$3"; printf .)"  # the dot keeps trailing newlines
    text="${text%.}"
    if [ -z "$2" ]; then
      [ -z "$text" ] || { echo "$1 should be empty, was: $text"; return 1; }
    else
      [[ "$text" =~ $2 ]] || { echo "$1 does not match '$2': $text"; return 1; }
    fi
  }
  if [ "$got" -ne "$status" ]; then
    echo "guitar-notes $*: exit status $got, expected $status"
    failures=$((failures + 1))
  fi
  check "guitar-notes $*: standard output" "$out_pattern" "$out" || failures=$((failures + 1))
  check "guitar-notes $*: standard error" "$err_pattern" "$err" || failures=$((failures + 1))
  rm -f "$out" "$err"
}

hint="Try 'guitar-notes --help' for more information"
expect 0 '^Usage: guitar-notes \[OPTION\]\.\.\..*--headless.*--script FILE.*--help.*--version' '' --help
expect 0 "^guitar-notes ${version//./\\.}"$'\n$' '' --version
expect 2 '' "^guitar-notes: unrecognized option '--x'"$'\n'"$hint" --x
expect 2 '' "^guitar-notes: unrecognized option '-h'"$'\n'"$hint" -h
expect 2 '' "^guitar-notes: option '--script' requires an argument"$'\n'"$hint" --script
expect 2 '' "^guitar-notes: option '--version' doesn't allow an argument" --version=1
expect 2 '' "^guitar-notes: unexpected argument 'lesson'"$'\n'"$hint" lesson
# A mistake anywhere on the line stops the app before it starts.
expect 2 '' "unrecognized option '--nope'" --headless --nope
# --script=FILE and --script FILE both run the script headless.
script="$(mktemp)"
printf 'start\nframe\nquit\n' >"$script"
expect 0 '= 1' '' --script="$script"
expect 0 '= 1' '' --script "$script"
rm -f "$script"

if [ "$failures" -ne 0 ]; then
  echo "$failures command-line checks failed"
  exit 1
fi
echo "command line: help, version and mistakes as expected"
