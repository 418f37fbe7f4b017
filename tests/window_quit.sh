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

# catches SIGNAL PID: whether the program catches SIGNAL yet (its bit in the SigCgt mask in
# /proc). Until the program has been started in the process, its mask is the shell's (which may
# catch the signal itself): the process must run the program first.
program_file="$(readlink -f "$executable")"
catches() {
  local number key mask
  [ "$(readlink "/proc/$2/exe" 2>/dev/null)" = "$program_file" ] || return 1
  number="$(kill -l "$1")"
  while read -r key mask; do
    if [ "$key" = "SigCgt:" ]; then
      [ $(((16#$mask >> (number - 1)) & 1)) -eq 1 ]
      return
    fi
  done <"/proc/$2/status" 2>/dev/null
  return 1
}
# early_case NAME HOW [PROGRAM ARGUMENTS...]: the signal HOW at the first moment the program
# catches it (before its window is there), looked for every millisecond: it ends cleanly all the
# same, whichever signal. The program installs its handlers first thing in main, but start-up
# before main (the sanitizers' on a loaded machine) may take long: the looking goes on until the
# handler is there, up to a minute, and the signal is never sent before it.
early_case() {
  local name="$1" how="$2"
  shift 2
  "$executable" "$@" >"$work/$name.log" 2>&1 &
  program=$!
  local deadline=$((SECONDS + 60))
  until catches "$how" "$program"; do
    if ! kill -0 "$program" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      echo "$name: the program never caught SIG$how"
      cat "$work/$name.log"
      kill -KILL "$program" 2>/dev/null || true
      wait "$program" 2>/dev/null || true
      program=""
      failures=$((failures + 1))
      return
    fi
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
  early_case "early_window_$how" "$how"
  # Read and run in about a second: the signal comes during it.
  early_case "early_headless_$how" "$how" --headless --script "$work/many.script" --out "$work/out"
done
for how in TERM INT HUP QUIT close; do
  run_case "replay_$how" "$how" --script "$work/long.script" --out "$work/out"
done
for how in TERM HUP QUIT close; do
  run_case "window_$how" "$how"
done
[ "$failures" -eq 0 ] || { echo "$failures ways of ending failed"; exit 1; }
echo "every way of ending ends cleanly"
