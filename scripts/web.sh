#!/usr/bin/env bash
# The app in a web browser (WebAssembly).
#   bash scripts/web.sh                  set up, build the site into build/web/ and serve it on
#                                        http://127.0.0.1:8080, or the port GN_WEB_PORT names
#                                        (Ctrl+C stops the server)
#   bash scripts/web.sh build            set up and build only
#   bash scripts/web.sh console [--script FILE]
#                                        the automation console inside headless Chromium,
#                                        against the built site (as guitar-notes --headless)
#   bash scripts/web.sh test             build and run the browser tests
#   bash scripts/web.sh bench            build and run the site's benchmarks (bench/web/)
# Setting up installs the Debian packages (scripts/install-deps.sh web) and the npm packages
# pinned in web/package-lock.json, only what is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

setup() {
  cd "$root"
  bash scripts/install-deps.sh web
  # npm ci only when the lock file is newer than what it installed; --ignore-scripts: the
  # packages' own native builds are not wanted (FreeType's source is all we take from one).
  if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  fi
}

build() {
  setup
  cmake --preset web >/dev/null
  cmake --build --preset web -j "${GN_JOBS:-8}"
}

case "${1:-serve}" in
  serve)
    build
    exec node "$root/web/tools/serve.mjs" --site "$root/build/web"
    ;;
  build)
    build
    ;;
  console)
    # In the caller's folder: the files a script names are found and written from there.
    shift
    exec node "$root/web/tools/console.mjs" --site "$root/build/web" "$@"
    ;;
  test)
    build
    ctest --preset web
    ;;
  bench)
    build
    node "$root/bench/web/web_bench.mjs"
    node "$root/bench/web/lighthouse_bench.mjs"
    ;;
  *)
    echo "usage: web.sh [serve|build|console [--script FILE]|test|bench]" >&2
    exit 2
    ;;
esac
