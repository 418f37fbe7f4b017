#!/usr/bin/env bash
# The browser version with a real screen reader, run by hand: Debian's Orca listens to a headed
# Chromium on a virtual display (Xvfb) inside a session bus of its own, and what Orca spoke is
# printed step by step (page loaded, pointer on a's △, the click, the step-width dial, the trace
# and describe keys, a sweep down the △ column that rests on b's). Exits non-zero when a change of
# the screen was not spoken, or the help of a button the sweep only passed was. Not part of ./test.
#   web/tests/screen_reader.sh [NATIVE_BUILD_DIR]   (default: build/release)
# WAKUWAKU_DISPLAY names a display to use instead of a virtual one of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/ensure-packages.sh chromium xvfb orca dbus-x11 at-spi2-core python3-pyatspi \
  speech-dispatcher
command -v npm >/dev/null || scripts/ensure-packages.sh nodejs npm
page="$(scripts/build-web.sh "${1:-build/release}")"
stamp=web/tests/node_modules/.installed-lock.json
if ! cmp -s web/tests/package-lock.json "$stamp" 2>/dev/null; then
  (cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
  cp web/tests/package-lock.json "$stamp"
fi

# The session (Orca's settings, the accessibility bus, speech-dispatcher) lives in a folder of its
# own. Speech-dispatcher speaks through its dummy module into libao's null driver, so nothing
# tries to reach a sound card; it ends by itself a few seconds after Orca.
work="$(mktemp -d "${TMPDIR:-/tmp}/wakuwaku-orca-XXXXXX")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '%s\n' 'AddModule "dummy" "sd_dummy" ""' 'DefaultModule dummy' \
  'AudioOutputMethod "libao"' 'Timeout 3' > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
echo 'default_driver=null' > "$HOME/.libao"
echo "Orca's debug log: $work/orca-debug.log"
exec dbus-run-session -- node web/tests/screen_reader.mjs "$page" "$work/orca-debug.log"
