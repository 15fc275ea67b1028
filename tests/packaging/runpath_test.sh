#!/usr/bin/env bash
# No program or library of the build searches the folder it is started from: every element
# of every RUNPATH or RPATH is an absolute folder or one under $ORIGIN. An empty element (as
# in "$ORIGIN:") or a relative one is the working folder, from which a planted libSDL2 or
# libaubio would then be loaded and run.
#   runpath_test.sh FOLDER...
set -uo pipefail
failures=0
checked=0
for folder in "$@"; do
  while IFS= read -r -d '' file; do
    head -c 4 "$file" | grep -q $'^\x7fELF' || continue
    checked=$((checked + 1))
    # readelf prints: 0x... (RUNPATH)  Library runpath: [A:B]
    while IFS= read -r path; do
      IFS=: read -r -a elements <<<"$path"
      [[ "$path" == *: ]] && elements+=("")  # read drops a trailing empty element
      for element in "${elements[@]}"; do
        if [[ ! "$element" =~ ^(/|\$ORIGIN(/|$)|\$\{ORIGIN\}(/|$)) ]]; then
          echo "$file searches '$element' (from [$path]): the working folder"
          failures=$((failures + 1))
        fi
      done
      [ "${#elements[@]}" -gt 0 ] || { echo "$file has an empty search path"; failures=$((failures + 1)); }
    done < <(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
  done < <(find "$folder" -type f -print0)
done
if [ "$checked" -eq 0 ]; then
  echo "no programs or libraries in $*"
  exit 1
fi
exit $((failures > 0))
