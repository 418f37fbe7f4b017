#!/usr/bin/env bash
# Ending the real window on a virtual display: SIGTERM, SIGINT, SIGHUP, SIGQUIT and the window's
# close button each end the program through its quit sequence with status 0, in the plain window
# and while a script is replayed in the window (where a quit once recursed until the stack ran
# out), and so does each signal at the first moment the program catches any (before the window
# is open, or while a session without a display is read, which then ends with 128 + the
# signal's number: it was interrupted). Skipped (exit 77) without Xvfb or xdotool. WAKUWAKU_TEST_DISPLAY names a display to use
# instead of a new one.
#
# usage: window_quit.sh EXECUTABLE CLOSE_TOOL
set -euo pipefail
# Job control: the programs started in the background keep the default handling of SIGINT and
# SIGQUIT (a plain script would start them with both ignored).
set -m
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
close_tool="$2"
require_tools xdotool
open_display "$work/xvfb.log"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
# A replay long enough to be interrupted: the pointer rests, a step sounds, then a long wait.
printf 'move 300 300\nwait 500\nclick 550 56\nwait 60000\n' >"$work/long.script"

failures=0
# run_case NAME HOW [PROGRAM ARGUMENTS...]: starts the window, ends it as HOW says, checks the end.
run_case() {
  local name="$1" how="$2"
  shift 2
  if ! start_window "$work/$name.log" "$@"; then
    echo "$name: the window did not appear"
    cat "$work/$name.log"
    failures=$((failures + 1))
    return
  fi
  # Past start-up and the click of the replay.
  sleep 2
  case "$how" in
    close) "$close_tool" "$window" ;;
    *) kill -s "$how" "$program" ;;
  esac
  # The quit sequence is short; a program still there after 20 s hangs or recurses.
  local waited=0
  while kill -0 "$program" 2>/dev/null && [ "$waited" -lt 200 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$program" 2>/dev/null; then
    echo "$name: still running 20 s after $how"
    kill -KILL "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    failures=$((failures + 1))
  else
    local status=0
    wait "$program" || status=$?
    if [ "$status" -ne 0 ]; then
      echo "$name: ended with status $status after $how"
      cat "$work/$name.log"
      failures=$((failures + 1))
    else
      echo "$name: ended cleanly after $how"
    fi
  fi
  program=""
}

# catches_term PID: whether the program catches SIGTERM yet (the signal mask in /proc).
catches_term() {
  local mask
  mask="$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null)"
  [ -n "$mask" ] && [ $(((16#$mask >> 14) & 1)) -eq 1 ]
}
# early_case NAME HOW TRIES [PROGRAM ARGUMENTS...]: the signal HOW at the first moment the program
# catches SIGTERM (before its window is there), looked for TRIES times a millisecond apart: it
# ends cleanly all the same, whichever signal.
early_case() {
  local name="$1" how="$2" tries="$3"
  shift 3
  "$executable" "$@" >"$work/$name.log" 2>&1 &
  program=$!
  for _ in $(seq "$tries"); do
    catches_term "$program" && break
    sleep 0.001
  done
  kill -s "$how" "$program" || echo "$name: the program ended before the signal"
  local status=0
  wait "$program" || status=$?
  program=""
  # A session without a display that a signal stopped says so with 128 + the signal's number.
  local expected=0
  if [[ "$name" == early_headless_* ]]; then expected=$((128 + $(kill -l "$how"))); fi
  if [ "$status" -ne "$expected" ]; then
    echo "$name: ended with status $status after an early $how, not $expected"
    cat "$work/$name.log"
    failures=$((failures + 1))
  else
    echo "$name: ended cleanly after an early $how"
  fi
}
# A scripted session long enough to be read and run while the signal comes.
awk 'BEGIN { for (i = 0; i < 200000; i++) printf "move %d 300\nmove 300 %d\n", i % 640, i % 400 }' \
  >"$work/many.script"

for how in TERM INT HUP QUIT; do
  early_case "early_window_$how" "$how" 3000
  # Read and run in about a second: the signal comes during it. The looking stops as soon as the
  # program catches the signal; it may take long to start with the sanitizers on a busy machine.
  early_case "early_headless_$how" "$how" 3000 --headless --script "$work/many.script" --out "$work/out"
done
for how in TERM INT HUP QUIT close; do
  run_case "replay_$how" "$how" --script "$work/long.script" --out "$work/out"
done
for how in TERM HUP QUIT close; do
  run_case "window_$how" "$how"
done
[ "$failures" -eq 0 ] || { echo "$failures ways of ending failed"; exit 1; }
echo "every way of ending ends cleanly"
