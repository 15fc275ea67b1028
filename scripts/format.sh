#!/usr/bin/env bash
# clang-format (the repository's .clang-format) over the C++ sources.
#   scripts/format.sh check [BASE]   lists the files that are not formatted and fails if any is:
#                                    every tracked .cpp and .h, or with BASE (a commit) only
#                                    those changed since BASE (committed or not)
#   scripts/format.sh fix [BASE]     formats the same files in place
# Installs clang-format (Debian's package) when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-}"
base="${2:-}"
if [ "$mode" != check ] && [ "$mode" != fix ]; then
  echo "usage: scripts/format.sh check|fix [BASE]" >&2
  exit 2
fi
if ! command -v clang-format >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq \
    --no-install-recommends clang-format
fi

if [ -n "$base" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no C++ files to look at"
  exit 0
fi

if [ "$mode" = fix ]; then
  clang-format -i "${files[@]}"
  echo "format: ${#files[@]} files formatted"
  exit 0
fi
unformatted=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "format: not formatted as .clang-format asks (scripts/format.sh fix${base:+ $base}):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files formatted as .clang-format asks"
