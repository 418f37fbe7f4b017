#!/usr/bin/env bash
# A check of the browser version in Firefox (Debian's firefox-esr, installed when missing), run by
# hand: the page loads from file://, the program starts and answers a click. Not part of ./test.
#   tests/web/firefox.sh [NATIVE_BUILD_DIR]   (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/ensure-packages.sh firefox-esr
page="$(scripts/build-web.sh "${1:-build/release}")"
exec node --experimental-websocket tests/web/firefox_smoke.mjs "$page" "$PWD/build/web/firefox.png"
