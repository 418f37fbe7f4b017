#!/usr/bin/env bash
# Full screen, the window's size and the notices on a virtual display with no window manager (a
# kiosk or a bare X session): F11 covers the whole display with the screen scaled into it, a
# click lands on the button under the pointer, F11 again brings the window back where it was;
# --fullscreen starts that way; a --scale too large for the display is reduced with one line
# saying so; the mute notice shows over the picture (and in the title) for three seconds and
# is gone after, and a saved screen never holds it. Skipped (exit 77) without Xvfb, xdotool, xwd
# or ImageMagick. WAKUWAKU_TEST_DISPLAY names a display to use instead of a new one.
#
# usage: window_fullscreen.sh EXECUTABLE
set -euo pipefail
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool xwd convert compare
open_display "$work/xvfb.log"
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 WAKUWAKU_PICTURES_DIR="$work/pictures"
mkdir -p "$work/pictures"
read -r display_w display_h < <(xdotool getdisplaygeometry)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
start() { start_settled_window "$work/window.log" "$@"; }
stop() { stop_window; }
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}
# The first screen as a scripted session shows it, the pointer masked (it rests elsewhere).
printf 'wait 500\nshot first\n' >"$work/first.script"
"$executable" --headless --script "$work/first.script" --out "$work/headless" >/dev/null
mask=(-fill black -draw "rectangle 319,199 331,216")
convert "$work/headless/first.png" "${mask[@]}" "$work/expected.png"
# same NAME GEOMETRY: the part at GEOMETRY of the display, shrunk to 640 x 400, is the first
# screen up to the blending of edges.
same() {
  xwd -root -silent | convert xwd:- -crop "$2" +repage -filter box -resize 640x400! \
    "${mask[@]}" "$work/$1.png"
  local error
  error="$(compare -metric RMSE "$work/$1.png" "$work/expected.png" null: 2>&1 |
    sed 's/.*(\(.*\))/\1/' || true)"
  awk -v e="$error" 'BEGIN { exit !(e < 0.08) }' || fail "$1: the screen at $2 is not the first screen (RMSE $error)"
}
# The screen's place in a full display, as the window lays it out.
read -r full_w full_h full_x full_y < <(awk -v w="$display_w" -v h="$display_h" 'BEGIN {
  fit = w / 640 < h / 400 ? w / 640 : h / 400; s = fit; whole = int(fit)
  if (whole >= 0.9 * fit) s = whole
  sw = int(640 * s + 0.5); sh = int(400 * s + 0.5)
  printf "%d %d %d %d\n", sw, sh, int((w - sw) / 2), int((h - sh) / 2) }')

# F11 and back, the pointer over the window (with no window manager the keys go where it is).
start --record "$work/full.script"
windowed="$(geometry)"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 20)) $((Y + 20))
sleep 0.3
xdotool key F11
sleep 1.5
[ "$(geometry)" = "${display_w}x${display_h}+0+0" ] ||
  fail "F11: the window is $(geometry), not the whole display ${display_w}x${display_h}+0+0"
same full "${full_w}x${full_h}+${full_x}+${full_y}"
# A click on △ of a (screen 550, 56) where full screen shows it.
xdotool mousemove $((full_x + (550 * full_w + full_w / 2) / 640)) $((full_y + (56 * full_h + full_h / 2) / 400))
sleep 0.5
xdotool mousedown 1 sleep 0.08 mouseup 1
sleep 1
xdotool key F11
sleep 1.5
[ "$(geometry)" = "$windowed" ] || fail "F11 again: the window is $(geometry), not $windowed as before"
stop
position="$(awk '/^move / {p = $2 " " $3} /^press left/ {print p; exit}' "$work/full.script")"
read -r px py <<<"${position:-0 0}"
[ "$px" -ge 536 ] && [ "$px" -le 565 ] && [ "$py" -ge 48 ] && [ "$py" -le 63 ] ||
  fail "the click on △ of a in full screen reached screen (${position:-nothing}), not the button"

# Started in full screen.
start --fullscreen
[ "$(geometry)" = "${display_w}x${display_h}+0+0" ] ||
  fail "--fullscreen: the window is $(geometry), not the whole display"
same started-full "${full_w}x${full_h}+${full_x}+${full_y}"
stop

# A scale that does not fit: the largest that does, and one line saying so.
too_large=$(( display_w / 640 + 1 ))
start --scale "$too_large"
fitting=$(( display_w / 640 < display_h / 400 ? display_w / 640 : display_h / 400 ))
size="$(geometry)"
[ "${size%%+*}" = "$((640 * fitting))x$((400 * fitting))" ] ||
  fail "--scale $too_large on ${display_w}x${display_h}: the window is $size, not at scale $fitting"
[ "$(grep -c "scale $too_large does not fit" "$work/window.log")" = 1 ] ||
  fail "--scale $too_large: no line says it was reduced: $(cat "$work/window.log")"
stop

# The notices: M (mute) shows 消音 over the picture for three seconds, in the title too; F12
# says where it saved, and the picture saved does not hold the notice.
start --scale 1
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 320)) $((Y + 150))
sleep 0.5
xdotool key m
sleep 0.5
xwd -id "$window" -silent | convert xwd:- "$work/notice.png"
title="$(xdotool getwindowname "$window")"
case "$title" in *消音*) ;; *) fail "the title does not carry the mute notice: $title" ;; esac
# The box at the bottom left: its white frame at (8, 367) and black inside at (10, 380).
frame_pixel="$(convert "$work/notice.png" -format '%[pixel:p{8,380}]' info:)"
inside_pixel="$(convert "$work/notice.png" -format '%[pixel:p{10,375}]' info:)"
[ "$frame_pixel" = "srgb(255,255,255)" ] || [ "$frame_pixel" = "white" ] ||
  fail "no notice frame over the picture at (8, 380): $frame_pixel"
[ "$inside_pixel" = "srgb(0,0,0)" ] || [ "$inside_pixel" = "black" ] ||
  fail "no notice box over the picture at (10, 375): $inside_pixel"
xdotool key F12
sleep 1
grep -q "saved the screen as $work/pictures/wakuwaku-" "$work/window.log" ||
  fail "F12: the terminal does not say where the screen went: $(cat "$work/window.log")"
saved="$(ls "$work/pictures"/wakuwaku-*[0-9].png 2>/dev/null | head -n 1)"
if [ -z "$saved" ]; then
  fail "F12 saved nothing in WAKUWAKU_PICTURES_DIR"
else
  box="$(convert "$saved" -format '%[pixel:p{10,375}]' info:)"
  [ "$box" != "srgb(0,0,0)" ] && [ "$box" != "black" ] || fail "the saved screen holds the notice box"
fi
sleep 3.5
xwd -id "$window" -silent | convert xwd:- "$work/after.png"
after_pixel="$(convert "$work/after.png" -format '%[pixel:p{10,375}]' info:)"
[ "$after_pixel" != "srgb(0,0,0)" ] && [ "$after_pixel" != "black" ] ||
  fail "the notice is still over the picture after three seconds"
title="$(xdotool getwindowname "$window")"
[ "$title" = "わくわく放物線" ] || fail "the title still carries a notice: $title"
stop

[ "$failures" -eq 0 ] || exit 1
echo "full screen without a window manager, the scale clamp and the notices"
