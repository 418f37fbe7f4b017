#!/usr/bin/env bash
# Builds the browser version and runs its tests in headless Chromium (Debian's package), with
# Playwright from npm at the version pinned in package-lock.json; then in WebKit (WebKitGTK's
# WebKitWebDriver) and Firefox (firefox-esr), each in a virtual display. A browser that cannot be
# installed is skipped, and the run says so.
#   web/tests/run.sh [NATIVE_BUILD_DIR]   (default: build/debug; its program makes the references)
set -euo pipefail
cd "$(dirname "$0")/../.."
native="${1:-build/debug}"
scripts/ensure-packages.sh chromium xvfb xdotool zbar-tools
scripts/ensure-packages.sh webkit2gtk-driver firefox-esr ||
  echo "WebKit or Firefox is missing: the page's tests in it are skipped" >&2
command -v npm >/dev/null || scripts/ensure-packages.sh nodejs npm
# Playwright as pinned needs Node.js 18 or newer (Debian 12 has 18.20).
if ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)'; then
  echo "the page tests need Node.js 18 or newer; this is $(node --version)" >&2
  exit 1
fi
page="$(scripts/build-web.sh "$native")"
# Playwright as pinned; installed again only when the lock file changed.
stamp=web/tests/node_modules/.installed-lock.json
if ! cmp -s web/tests/package-lock.json "$stamp" 2>/dev/null; then
  (cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
  cp web/tests/package-lock.json "$stamp"
fi
export WAKUWAKU_PAGE="$page"
export WAKUWAKU_INFLATER="$PWD/build/web-obj/inflater.js"
export WAKUWAKU_EXECUTABLE="$PWD/$native/wakuwaku-parabola"
cd web/tests
# With Debian 12's own Node.js where the machine has another (debian12-node.sh says which ran).
exec ./debian12-node.sh node --test --test-concurrency=1 --test-reporter=spec \
  page.test.mjs speech.test.mjs inflate.test.mjs site.test.mjs labels.test.mjs layout.test.mjs \
  engines.test.mjs pupils.test.mjs teacher.test.mjs lesson.test.mjs
