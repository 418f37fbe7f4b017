#!/usr/bin/env bash
# The window build on a virtual display: a scripted session played in the window shows the same
# screen as without a display, and the program ends cleanly. Skipped (exit 77) without Xvfb.
# WAKUWAKU_TEST_DISPLAY names a display to use instead of a new one (which picks a free display
# number itself).
set -euo pipefail
executable="$1"
script="$2"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
open_display "$work/xvfb.log"
"$executable" --headless --script "$script" --out "$work/headless"
# The system's display libraries keep memory until exit; leaks of our own code are checked by
# the in-process tests.
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$executable" --script "$script" --out "$work/window"
for shot in "$work"/headless/*.png; do
  cmp "$shot" "$work/window/$(basename "$shot")"
done
echo "window replay matches the headless session"
