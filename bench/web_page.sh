#!/usr/bin/env bash
# Benchmarks of the browser version in headless Chromium: the page's size (raw and gzip), the
# time from loading the page to the first painted frame that shows its start screen, and its
# first contentful paint, against a bare Emscripten page that draws one frame (also with the CPU
# throttled 6x, a slow machine), the main thread's time per pointer move
# (over the graph and across the panel, as is and with the CPU throttled 6x) against a bare page
# that draws a cursor, and the CPU an idle page takes. Prints the figures. A count of 0 leaves its
# part out; with WAKUWAKU_BENCH_PROFILE=1 the moves over the graph are profiled as well;
# WAKUWAKU_BENCH_PATHS='[["graph",[1,6]]]' measures only those moves.
#   bench/web_page.sh [LOADS] [IDLE_SECONDS] [MOVES]   (defaults 15, 20 and 100)
set -euo pipefail
cd "$(dirname "$0")/.."
page="$(scripts/build-web.sh)"
export NODE_PATH=/usr/share/nodejs
mkdir -p build/web-bench
emcc -O2 -sSINGLE_FILE -sENVIRONMENT=web web/baseline/first_frame.cpp -o build/web-bench/baseline.js
python3 web/make_page.py web/baseline/page.html build/web-bench/baseline.js build/web-bench/baseline.html
if [ ! -d web/tests/node_modules/playwright-core ]; then
  (cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node bench/web_page.mjs "$page" "$PWD/build/web-bench/baseline.html" \
  "$PWD/web/baseline/pointer.html" "${1:-15}" "${2:-20}" "${3:-100}"
