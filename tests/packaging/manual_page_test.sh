#!/usr/bin/env bash
# The manual page keeps up with the app: every option and key --help lists and every console
# command the console knows has its own entry in guitar-notes(1), and the page formats
# without a warning from man.
# Usage: manual_page_test.sh GUITAR-NOTES MANUAL-PAGE CONSOLE-COMMANDS-SOURCE
set -euo pipefail
app="$1"
page="$2"
commands_source="$3"
failures=0

text="$(MANWIDTH=100 man --warnings -E UTF-8 -l "$page" 2>"${TMPDIR:-/tmp}/manual_page_warnings.$$")"
if [ -s "${TMPDIR:-/tmp}/manual_page_warnings.$$" ]; then
  echo "man warns about $page:"
  cat "${TMPDIR:-/tmp}/manual_page_warnings.$$"
  failures=$((failures + 1))
fi
rm -f "${TMPDIR:-/tmp}/manual_page_warnings.$$"

# An entry starts a line of its own, indented as the page's tagged paragraphs are.
has_entry() { grep -qE "^ {7}$1( |,|$)" <<<"$text"; }

mapfile -t options < <("$app" --help | grep -oE '^  --[a-z-]+')
[ ${#options[@]} -gt 0 ] || { echo "--help listed no options"; exit 1; }
for option in "${options[@]}"; do
  option="${option# }"
  option="${option# }"
  has_entry "$option" || { echo "guitar-notes(1) has no entry for the option $option"; failures=$((failures + 1)); }
done

mapfile -t keys < <("$app" --help | sed -n '/^Keys in the window/,/^$/p' | grep -oE '^  [^ ,]+')
[ ${#keys[@]} -gt 0 ] || { echo "--help listed no keys"; exit 1; }
for key in "${keys[@]}"; do
  key="${key#  }"
  key="${key//+/\\+}"  # Ctrl+Q: a plus in the pattern means itself
  has_entry "$key" || { echo "guitar-notes(1) has no entry for the key $key"; failures=$((failures + 1)); }
done

mapfile -t verbs < <(grep -oE '^ *\{"[a-z]+", Verb::' "$commands_source" | sed -E 's/^ *\{"([a-z]+)".*/\1/')
[ ${#verbs[@]} -gt 0 ] || { echo "found no console commands in $commands_source"; exit 1; }
for verb in "${verbs[@]}"; do
  has_entry "$verb" || { echo "guitar-notes(1) has no entry for the console command $verb"; failures=$((failures + 1)); }
done

if [ "$failures" -ne 0 ]; then
  echo "$failures gaps in packaging/guitar-notes.1.in"
  exit 1
fi
echo "guitar-notes(1) documents the ${#options[@]} options, ${#keys[@]} keys and ${#verbs[@]} console commands"
