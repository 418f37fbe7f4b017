#!/usr/bin/env bash
# The window's icon on a virtual display: _NET_WM_ICON, read back with xprop, is the launcher's
# 64 px icon, pixel for pixel. Skipped (exit 77) without Xvfb, xdotool, xprop or ImageMagick.
#   tests/window_icon.sh EXECUTABLE ICON_64.png
set -euo pipefail
executable="$1"
icon="$2"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool xprop convert
open_display "$work/xvfb.log"
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 start_settled_window "$work/window.log"
# The visible window (SDL may make and drop a window of its own while it starts).
visible="$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | tail -n 1 || true)"
[ -n "$visible" ] || visible="$window"
xprop -id "$visible" -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/xprop.txt"
# "_NET_WM_ICON(CARDINAL) = 64, 64, ARGB, ARGB, ...": one number a line.
sed 's/^[^=]*= //' "$work/xprop.txt" | tr ',' '\n' | tr -d ' ' | grep -v '^$' >"$work/shown"
# The launcher's icon as the same numbers: the size, then each pixel as A R G B in one number.
{
  echo 64
  echo 64
  convert "$icon" -depth 8 rgba:- | od -An -v -tu1 -w4 |
    awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
} >"$work/expected"
[ "$(wc -l <"$work/expected")" -eq $((2 + 64 * 64)) ] || { echo "the icon is not 64 x 64"; exit 1; }
if ! cmp -s "$work/expected" "$work/shown"; then
  echo "the window's icon differs from the launcher's ($(head -c 200 "$work/xprop.txt"))"
  exit 1
fi
stop_window
echo "the window's icon is the launcher's"
