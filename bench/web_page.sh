#!/usr/bin/env bash
# Benchmarks of the browser version in headless Chromium: the page's size (raw and gzip), the
# time from loading the page to its first frame against a bare Emscripten page that draws one
# frame (also with the CPU throttled 6x, a slow machine), and the CPU an idle page takes. Prints the
# figures.
#   bench/web_page.sh [LOADS] [IDLE_SECONDS]   (defaults 15 and 20)
set -euo pipefail
cd "$(dirname "$0")/.."
page="$(scripts/build-web.sh)"
export NODE_PATH=/usr/share/nodejs
mkdir -p build/web-bench
emcc -O2 -sSINGLE_FILE -sENVIRONMENT=web web/baseline/first_frame.cpp -o build/web-bench/baseline.js
python3 web/make_page.py web/baseline/page.html build/web-bench/baseline.js build/web-bench/baseline.html
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node bench/web_page.mjs "$page" "$PWD/build/web-bench/baseline.html" "${1:-15}" "${2:-20}"
