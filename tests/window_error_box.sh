#!/usr/bin/env bash
# An error that ends the window's program, started without a terminal (as from the desktop's
# menu), is said on the terminal line and in a message box titled in the program's language,
# which Enter closes; the program then ends with status 1. Two cases: a monitor that is not there
# (--display 2, with --lang en) and a damaged picture in the folder the program starts in, met on
# pressing 挑戦. Skipped (exit 77) without Xvfb, xdotool or xwininfo.
#   tests/window_error_box.sh EXECUTABLE BUILD_DATA_DIR
set -euo pipefail
executable="$1"
data="$2"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool xwininfo
open_display "$work/xvfb.log"
fail() {
  echo "FAIL: $*"
  exit 1
}
# find_box TITLE: sets `box` to the message box titled TITLE (xdotool does not find it by its
# name): the window of that title without the program's window class.
find_box() {
  box=""
  for _ in $(seq 300); do
    box="$(xwininfo -root -tree 2>/dev/null | awk -v title="\"$1\": ()" '
      index($0, title) { print $1; exit }' || true)"
    [ -n "$box" ] && return 0
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  fail "no message box titled $1: $(cat "$work/window.log")"
}
# close_box WORDS: Enter on the box ends the program with status 1, and the terminal has WORDS.
close_box() {
  sleep 0.5
  xdotool key --window "$box" Return
  local status=0
  wait "$program" || status=$?
  program=""
  [ "$status" -eq 1 ] || fail "ended with status $status"
  grep -qF "$1" "$work/window.log" || fail "the terminal line lacks $1: $(cat "$work/window.log")"
}

SDL_AUDIODRIVER=dummy "$executable" --lang en --display 2 >"$work/window.log" 2>&1 &
program=$!
find_box "Wakuwaku Parabola"
close_box "there is no display 2"
echo "--display 2: a message box in English, closed with Enter"

mkdir "$work/folder"
for picture in "$data"/*.GRA; do printf 'not a picture' >"$work/folder/$(basename "$picture")"; done
cd "$work/folder"
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 start_settled_window "$work/window.log"
window="$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | tail -n 1 || true)"
[ -n "$window" ] || fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
# 挑戦 (screen 580, 340) needs the challenge's pictures.
xdotool mousemove $((X + (WIDTH - 640 * scale) / 2 + 580 * scale)) \
  $((Y + (HEIGHT - 400 * scale) / 2 + 340 * scale))
sleep 0.3
xdotool mousedown 1 sleep 0.08 mouseup 1
find_box "わくわく放物線"
close_box "GRA"
echo "a damaged picture: a message box in Japanese, closed with Enter"
