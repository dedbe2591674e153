#!/usr/bin/env bash
# The web stage of ./test: installs what the browser build needs (scripts/web-deps.sh; the
# wasm libraries come from the per-machine cache after the first time), builds the web
# preset, prints what each page downloads, runs the browser suite in headless Chromium
# (tests/web, npm ci from its lock file, no browser download: the player's page must load
# and start the shipped game, the development page is driven through its address) and the
# bot's twenty levels in the wasm build under Node against the native release build. Exits
# non-zero when any part fails.
#   scripts/web-test.sh [-jN]        (default -j4)
#   LANTERNFALL_CCACHE_DIR=dir       the compiler cache the web tree compiles through (default:
#                                    the build's own default)
#   LANTERNFALL_NATIVE=path          a native lanternfall-dev for the comparison (default: the
#                                    release preset's, built when missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${1:--j4}
source scripts/web-deps.sh
LANTERNFALL_WEB_JOBS=${jobs#-j} lanternfall_web_deps >/dev/null
export NODE_PATH=/usr/share/nodejs

echo "== web: build"
cmake --preset web ${LANTERNFALL_CCACHE_DIR:+-DLANTERNFALL_CCACHE_DIR="$LANTERNFALL_CCACHE_DIR"} >/dev/null
cmake --build --preset web "$jobs"
python3 scripts/web-site.py sizes build/web/site

native=${LANTERNFALL_NATIVE:-}
if [ -z "$native" ]; then
  source scripts/deps.sh
  lanternfall_install_deps
  cmake --preset release >/dev/null
  cmake --build --preset release "$jobs" --target lanternfall-dev
  native=build/release/app/lanternfall-dev
fi

echo "== web: browser suite (the player's page, then the development page)"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
suite=0
(cd tests/web && node --test --test-concurrency=1 --test-reporter=spec player.test.js page.test.js) || suite=$?

echo "== web: the bot in the wasm build under Node, against the native build"
bot=0
scripts/web-autoplay.sh build/web/site "$native" || bot=$?

if [ "$suite" -ne 0 ] || [ "$bot" -ne 0 ]; then
  echo "web: FAILED (browser suite exit $suite, bot run exit $bot)"
  exit 1
fi
echo "web: passed"
