#!/usr/bin/env bash
# The T and D keys in the real window on a virtual display: a press of T is recorded as
# `key trace`, and the recording replayed without a display plays the trace; D puts the graph's
# description into the window's title and is recorded as `key describe`. Skipped (exit 77) without Xvfb or
# xdotool. WAKUWAKU_TEST_DISPLAY names a display to use instead of a new one.
set -euo pipefail
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool
open_display "$work/xvfb.log"
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$executable" --record "$work/pressed.script" \
  >"$work/window.log" 2>&1 &
program=$!
# The program's visible window (SDL may make and drop a window of its own while it starts).
find_window() {
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | tail -n 1 || true)"
    if [ -n "$window" ] && xdotool getwindowgeometry "$window" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "the window did not appear"
  cat "$work/window.log"
  exit 1
}
find_window
# Start-up draws the first screen before the key works; give it time, also in the slow builds.
sleep 2
find_window
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" t
# The trace holds the program for about 2.1 s.
sleep 3
xdotool key --window "$window" d
title=""
for _ in $(seq 30); do
  title="$(xdotool getwindowname "$window" 2>/dev/null || true)"
  case "$title" in *上に開く放物線*) break ;; esac
  sleep 0.1
done
case "$title" in
  *"上に開く放物線。頂点 (0, 0)、軸は x = 0。"*) ;;
  *) echo "D did not put the description into the title: «$title»"; exit 1 ;;
esac
# SIGTERM ends it like the close button.
kill -TERM "$program"
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || { echo "the window ended with status $status"; cat "$work/window.log"; exit 1; }
grep -qx 'key trace' "$work/pressed.script" || {
  echo "T was not recorded as a trace key press:"
  cat "$work/pressed.script"
  exit 1
}
grep -qx 'key describe' "$work/pressed.script" || {
  echo "D was not recorded as a describe key press:"
  cat "$work/pressed.script"
  exit 1
}
printf 'wait 3000\nsound replayed\nannounced replayed\n' >>"$work/pressed.script"
"$executable" --headless --script "$work/pressed.script" --out "$work/replay"
# The reference tone, then the trill at the vertex of y = x² (x = 0).
grep -q ' 440 50$' "$work/replay/replayed.sound" || { echo "no reference tone"; exit 1; }
grep -q ' 880 13$' "$work/replay/replayed.sound" || { echo "no trill at the vertex"; exit 1; }
grep -q '^上に開く放物線。' "$work/replay/replayed.announced" || { echo "no description replayed"; exit 1; }
echo "T in the window plays the trace; D describes the graph in the title"
