#!/usr/bin/env bash
# The window's size on a virtual display: a window made smaller than 640 x 400 grows back and
# shows the whole screen (the panel and 終了 included, not cut off); a 1024 x 768 window is filled
# keeping the aspect (the screen 1024 x 640 between two bars, the same picture as without a
# display); with --scale integer the screen stays at 1x in the middle, pixel for pixel.
# Skipped (exit 77) without Xvfb, xdotool, xwd or ImageMagick. WAKUWAKU_TEST_DISPLAY names a
# display to use instead of a new one.
#
# usage: window_scaling.sh EXECUTABLE
set -euo pipefail
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool xwd convert compare
open_display "$work/xvfb.log"

# The first screen as a scripted session shows it; the pointer (which rests where the driver
# starts it, 320,200, while the real one stays off the window) is masked in every picture.
printf 'wait 500\nshot first\n' >"$work/first.script"
"$executable" --headless --script "$work/first.script" --out "$work/headless" >/dev/null
mask=(-fill black -draw "rectangle 319,199 331,216")
convert "$work/headless/first.png" "${mask[@]}" "$work/expected.png"
xdotool mousemove 1 1
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}
start() { start_settled_window "$work/window.log" "$@"; }
stop() { stop_window; }
# resize W H NAME: resizes the window, captures it as NAME.png; sets WIDTH and HEIGHT.
resize() {
  xdotool windowsize "$window" "$1" "$2"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xwd -id "$window" -silent | convert xwd:- "$work/$3.png"
}
# same NAME.png GEOMETRY: the part of the capture at GEOMETRY equals the first screen.
same() {
  convert "$work/$1.png" -crop "$2" +repage "${mask[@]}" "$work/$1-screen.png"
  local differing
  differing="$(compare -metric AE "$work/$1-screen.png" "$work/expected.png" null: 2>&1 || true)"
  [ "$differing" = 0 ] || fail "$1: the screen at $2 differs from the first screen in $differing pixels"
}
pixel() { convert "$work/$1.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" \
  -crop "1x1+$2+$3" +repage info:; }

start
resize 400 300 small
if [ "$WIDTH" -lt 640 ] || [ "$HEIGHT" -lt 400 ]; then
  fail "small: the window stayed ${WIDTH}x${HEIGHT}, smaller than 640x400"
else
  same small "640x400+$(((WIDTH - 640) / 2))+$(((HEIGHT - 400) / 2))"
fi

resize 1024 768 projector
[ "${WIDTH}x${HEIGHT}" = 1024x768 ] || fail "projector: the window is ${WIDTH}x${HEIGHT}"
# Bars above and below, the screen's frame (white) at the very left and right of the window.
[ "$(pixel projector 512 30)" = "0,0,0" ] || fail "projector: no bar above the screen"
[ "$(pixel projector 512 740)" = "0,0,0" ] || fail "projector: no bar below the screen"
[ "$(pixel projector 512 64)" != "0,0,0" ] || fail "projector: the screen does not start at row 64"
# Scaled back to 640 x 400, the filled screen is the first screen (up to the blending of edges).
convert "$work/projector.png" -crop 1024x640+0+64 +repage -filter box -resize 640x400! \
  "${mask[@]}" "$work/projector-screen.png"
error="$(compare -metric RMSE "$work/projector-screen.png" "$work/expected.png" null: 2>&1 |
  sed 's/.*(\(.*\))/\1/' || true)"
awk -v e="$error" 'BEGIN { exit !(e < 0.08) }' ||
  fail "projector: the filled screen is not the first screen (RMSE $error)"
stop

start --scale integer
resize 1024 768 whole
same whole "640x400+192+184"
[ "$(pixel whole 100 384)" = "0,0,0" ] || fail "whole: no bar left of the screen"
stop

[ "$failures" -eq 0 ] || exit 1
echo "the screen fits every window whole (projector RMSE $error)"
