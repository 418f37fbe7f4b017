#!/usr/bin/env bash
# The projector options in the real window on a virtual display: --scale sets the window's size,
# --aspect 4:3 stretches the screen to 640 x 480 and a click still lands on the button under the
# pointer, --display refuses a monitor that is not there (on the terminal and in a message box),
# and bad values are named. Skipped (exit 77) without Xvfb, xdotool or xwininfo.
# WAKUWAKU_TEST_DISPLAY names a display to use instead.
set -euo pipefail
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Bad values are named before any window opens.
for bad in "--scale 0" "--scale x" "--scale 17" "--display 0" "--aspect 5:4" "--scale"; do
  set +e
  # shellcheck disable=SC2086
  "$executable" $bad >"$work/out.txt" 2>&1
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "$bad ended with status $status, not 2"
  grep -q -- "${bad%% *}" "$work/out.txt" || fail "$bad: the message does not name the option"
done
require_tools xdotool xwininfo
open_display "$work/xvfb.log"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
# The server answers before the program is started (a busy machine may take a while).
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || { cat "$work/xvfb.log" 2>/dev/null; fail "no X server on $DISPLAY"; }

# Starts the program with the given options; sets `program` and `window`. A start that finds
# no display at all (it happens now and then on a loaded machine) is tried again.
start() {
  for attempt in 1 2 3; do
    "$executable" "$@" >"$work/window.log" 2>&1 &
    program=$!
    window=""
    for _ in $(seq 300); do
      window="$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | tail -n 1 || true)"
      [ -n "$window" ] && break
      kill -0 "$program" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$window" ] && break
    wait "$program" 2>/dev/null || true
    program=""
    grep -q "no display available" "$work/window.log" || break
    echo "attempt $attempt found no display; trying again"
    sleep 1
  done
  [ -n "$window" ] || { cat "$work/window.log"; fail "the window did not appear ($*)"; }
  sleep 2
  refresh_window
}
stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
}
# SDL may replace its first X window while it sets up the renderer: look the window up again
# until one answers with a size.
refresh_window() {
  for _ in $(seq 50); do
    window="$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | tail -n 1 || true)"
    if [ -n "$window" ] && xdotool getwindowgeometry "$window" >/dev/null 2>&1; then return; fi
    sleep 0.1
  done
}
size_of() { xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ {print $2}'; }

start --scale 2
[ "$(size_of)" = "1280x800" ] || fail "--scale 2 opened $(size_of), not 1280x800"
stop

# 4:3 at scale 1: the window is 640 x 480; a click at shown row 67 is screen row 56 (△ of a).
start --scale 1 --aspect 4:3 --record "$work/clicked.script"
[ "$(size_of)" = "640x480" ] || fail "--aspect 4:3 opened $(size_of), not 640x480"
xdotool mousemove --window "$window" 550 67
sleep 0.5
xdotool click --window "$window" 1
sleep 1
if command -v import >/dev/null; then
  import -window "$window" "$work/window.png" 2>/dev/null || true
fi
stop
grep -q '^press left' "$work/clicked.script" || fail "the click was not seen"
printf 'wait 500\nstate after\n' >>"$work/clicked.script"
"$executable" --headless --script "$work/clicked.script" --out "$work/replay"
# The press was at a screen position on △ of a (columns 536-565, rows 48-63)...
position="$(awk '/^move / {p = $2 " " $3} /^press left/ {print p; exit}' "$work/clicked.script")"
read -r px py <<<"$position"
[ "$px" -ge 536 ] && [ "$px" -le 565 ] && [ "$py" -ge 48 ] && [ "$py" -le 63 ] ||
  fail "the click at shown (550, 67) reached screen ($position), not △ of a"
# ... and stepped a up (once, or more on a busy machine where the button is held longer).
grep -Eq '^current_fn=(1\.5|2|2\.5|3),0,0$' "$work/replay/after.state" ||
  fail "the click did not step a: $(grep current_fn "$work/replay/after.state")"
# The screen fills the 4:3 window: the menu panel's frame reaches the bottom rows.
if [ -s "$work/window.png" ] && command -v convert >/dev/null; then
  bottom="$(convert "$work/window.png" -format '%[pixel:p{200,478}]' info:)"
  [ "$bottom" != "srgb(0,0,0)" ] && [ "$bottom" != "black" ] ||
    fail "the bottom of the 4:3 window is black: the screen is not stretched"
fi

# A monitor that is not there: said on the terminal and, as no terminal is there to read it, in
# a message box in the program's language, which Enter closes.
for attempt in 1 2 3; do
  "$executable" --display 2 >"$work/display.txt" 2>&1 &
  program=$!
  box=""
  for _ in $(seq 100); do
    # (The box has no window of the program's beside it; xdotool does not find it by its name.)
    box="$(xwininfo -root -tree 2>/dev/null | awk '/"わくわく放物線"/ {print $1; exit}' || true)"
    [ -n "$box" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$box" ]; then
    sleep 0.5
    xdotool key --window "$box" Return
  fi
  set +e
  wait "$program"
  status=$?
  set -e
  program=""
  grep -q "no display available" "$work/display.txt" || break
  sleep 1
done
[ "$status" -eq 1 ] || fail "--display 2 on one monitor ended with status $status"
grep -q "there is no display 2" "$work/display.txt" || fail "--display 2: $(cat "$work/display.txt")"
[ -n "$box" ] || fail "--display 2: no message box"
echo "projector options: sizes, 4:3 stretch and clicks, monitor check"
