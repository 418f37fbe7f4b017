#!/usr/bin/env bash
# Builds the browser version: one self-contained page, build/web/wakuwaku-parabola.html, that
# runs from a folder or a USB stick with no network and no server, and the installable web app,
# build/web/site/, a folder for any static web server that works offline after the first visit.
# Installs Emscripten (Debian's package) when it is missing. Prints the page's path.
#   scripts/build-web.sh [NATIVE_BUILD_DIR]   (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
native="${1:-build/release}"
scripts/ensure-packages.sh emscripten python3
# Debian's emcc runs its JavaScript tools with Debian's node modules (acorn and friends).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs="$(nproc)"
# The glyph table, the pictures and the start screen are made by the native build's tools.
# Configured afresh each time (a tree updated since its last build may have new targets).
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
else
  cmake -S . -B "$native" >/dev/null
fi
mkdir -p build
log=build/web-build.log
quiet() { "$@" >"$log" 2>&1 || { cat "$log"; echo "web build failed: $*" >&2; exit 1; }; }
quiet cmake --build "$native" -j"$jobs" --target wakuwaku_web_glyphs wakuwaku_pictures wakuwaku_page_first_frame \
  wakuwaku_icons wakuwaku_page_glyphs
quiet emcmake cmake -S web -B build/web-obj -DWAKUWAKU_NATIVE_BUILD="$(realpath "$native")"
quiet cmake --build build/web-obj -j"$jobs"
mkdir -p build/web
cp build/web-obj/wakuwaku-parabola.html build/web/wakuwaku-parabola.html
icons="$native/icons/hicolor"
quiet python3 web/make_site.py build/web/wakuwaku-parabola.html \
  "$icons/256x256/apps/wakuwaku-parabola.png" "$icons/512x512/apps/wakuwaku-parabola.png" \
  "$native/icons/web/icon-192.png" "$native/icons/web/icon-maskable-512.png" build/web/site \
  build/web-obj/teacher.html
cp build/web-obj/teacher.html build/web/teacher.html
echo "The installable web app, for a web server: $PWD/build/web/site/" >&2
echo "$PWD/build/web/wakuwaku-parabola.html"
