#!/usr/bin/env bash
# The window build on a virtual display: a scripted session played in the window shows the same
# screen as without a display, and the program ends cleanly. Skipped (exit 77) without Xvfb.
set -euo pipefail
executable="$1"
script="$2"
command -v Xvfb >/dev/null || { echo "Xvfb not installed: skipped"; exit 77; }
work="$(mktemp -d)"
display=120
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
"$executable" --headless --script "$script" --out "$work/headless"
# The system's display libraries keep memory until exit; leaks of our own code are checked by
# the in-process tests.
DISPLAY=":$display" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$executable" --script "$script" --out "$work/window"
for shot in "$work"/headless/*.png; do
  cmp "$shot" "$work/window/$(basename "$shot")"
done
echo "window replay matches the headless session"
