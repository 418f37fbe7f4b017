#!/usr/bin/env bash
# The window's recording (--record) on every way the window can end that a process can see: the
# X server ended under it (status 1, said on the terminal), the window's close button, and a
# file-size limit (ulimit -f) that the recording outgrows while the pupil works (said in the
# title in the program's language, the window goes on); each time the lines are kept whole under
# the recording's own name, with no temporary file left. F12 beyond the limit is said and leaves
# nothing. A folder as the recording's name is refused before any window opens (status 2), and a
# name of 255 characters, the longest a file may have, is taken.
# Skipped (exit 77) without Xvfb or xdotool. The X server of the first case is always one of its
# own (it is ended); WAKUWAKU_TEST_DISPLAY names a display for the others.
#
# usage: window_end_faults.sh EXECUTABLE CLOSE_TOOL
set -euo pipefail
executable="$1"
close_tool="$2"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool
command -v Xvfb >/dev/null || { echo "Xvfb not installed: skipped"; exit 77; }
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 HOME="$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# kept NAME FILE: FILE is there under its name, ends in a whole line and replays; no hidden
# temporary file beside it.
kept() {
  local name="$1" file="$2"
  [ -s "$file" ] || { fail "$name: no recording under $file"; return; }
  [ "$(tail -c 1 "$file" | od -An -c | tr -d ' ')" = '\n' ] || fail "$name: cut in a line"
  local hidden
  hidden="$(ls -A "$(dirname "$file")" | grep '^\.' || true)"
  [ -z "$hidden" ] || fail "$name: temporary files left: $hidden"
  "$executable" --headless --script "$file" --out "$work/replay_$name" >"$work/replay_$name.log" 2>&1 ||
    fail "$name: the recording does not replay: $(cat "$work/replay_$name.log")"
}

# Two clicks a pupil makes.
two_clicks() {
  xdotool mousemove --window "$window" 300 300 click 1
  sleep 0.3
  xdotool mousemove --window "$window" 550 56 click 1
  sleep 0.5
}

# The X server ends under the window: an X server of the case's own.
saved_display="${DISPLAY:-}"
saved_test_display="${WAKUWAKU_TEST_DISPLAY:-}"
unset WAKUWAKU_TEST_DISPLAY
open_display "$work/xvfb_lost.log"
lost_server="$xvfb"
mkdir "$work/lost"
if start_window "$work/lost.log" --record "$work/lost/r.script"; then
  sleep 1
  two_clicks
  kill "$lost_server"
  xvfb=""
  status=0
  for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program" 2>/dev/null; then
    fail "X server ended: the program is still there 20 s later"
  else
    wait "$program" || status=$?
    [ "$status" -eq 1 ] || fail "X server ended: status $status, not 1"
    grep -q "the connection to the display was lost" "$work/lost.log" ||
      fail "X server ended: not said: $(cat "$work/lost.log")"
    kept lost "$work/lost/r.script"
    echo "X server ended: status $status, $(grep -c '' "$work/lost/r.script") lines kept;" \
      "$(head -n 1 "$work/lost.log")"
  fi
  program=""
else
  fail "X server ended: the window did not appear: $(cat "$work/lost.log")"
fi
export DISPLAY="$saved_display"
[ -n "$saved_test_display" ] && export WAKUWAKU_TEST_DISPLAY="$saved_test_display"

open_display "$work/xvfb.log"

# The close button.
mkdir "$work/closed"
if start_window "$work/closed.log" --record "$work/closed/r.script"; then
  sleep 1
  two_clicks
  "$close_tool" "$window"
  status=0
  wait "$program" || status=$?
  program=""
  [ "$status" -eq 0 ] || fail "closed: status $status"
  kept closed "$work/closed/r.script"
  echo "window closed: status $status, $(grep -c '' "$work/closed/r.script") lines kept"
else
  fail "closed: the window did not appear: $(cat "$work/closed.log")"
fi

# A folder as the recording's name: refused before the window (no display is needed to see it).
mkdir "$work/folder"
status=0
DISPLAY= "$executable" --record "$work/folder" >"$work/folder.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "--record FOLDER: status $status, not 2: $(cat "$work/folder.log")"
grep -q "Is a directory" "$work/folder.log" || fail "--record FOLDER: $(cat "$work/folder.log")"
[ -z "$(ls -A "$work/folder")" ] || fail "--record FOLDER: left $(ls -A "$work/folder")"
echo "--record FOLDER: status $status, $(cat "$work/folder.log")"

# The longest name a file may have.
mkdir "$work/long"
long_name="$(printf 'r%.0s' $(seq 248)).script"
if start_window "$work/long.log" --record "$work/long/$long_name"; then
  sleep 1
  two_clicks
  stop_window
  kept long_name "$work/long/$long_name"
  echo "a name of ${#long_name} characters: recorded"
else
  fail "a name of ${#long_name} characters: $(cat "$work/long.log")"
fi

# A file-size limit of 1 KB: the recording outgrows it while the pointer moves; F12 cannot save.
mkdir -p "$work/limit" "$work/pictures"
export WAKUWAKU_PICTURES_DIR="$work/pictures"
ulimit -S -f 1
if start_window "$work/limit.log" --record "$work/limit/r.script"; then
  ulimit -S -f unlimited
  sleep 1
  xdotool key --window "$window" F12
  sleep 0.5
  grep -q "File too large" "$work/limit.log" || fail "ulimit, F12: not said: $(cat "$work/limit.log")"
  for burst in $(seq 10); do
    moves=()
    for i in $(seq 100); do
      moves+=(mousemove --window "$window" $((100 + (i * 7 + burst) % 400)) $((100 + i % 200)))
    done
    xdotool "${moves[@]}"
    sleep 0.05
  done
  sleep 1
  title="$(xdotool getwindowname "$window")"
  [[ "$title" == *"記録を書き込めません: r.script"* ]] || fail "ulimit, recording: the title says \"$title\""
  kill -0 "$program" 2>/dev/null || fail "ulimit: the window ended: $(cat "$work/limit.log")"
  stop_signal_status=0
  kill -TERM "$program"
  wait "$program" || stop_signal_status=$?
  program=""
  [ "$stop_signal_status" -eq 1 ] || fail "ulimit: status $stop_signal_status, not 1"
  [ -z "$(ls -A "$work/pictures")" ] || fail "ulimit, F12: left $(ls -A "$work/pictures")"
  size="$(stat -c %s "$work/limit/r.script" 2>/dev/null || echo 0)"
  [ "$size" -le 1024 ] || fail "ulimit, recording: $size bytes, more than the limit"
  kept limit "$work/limit/r.script"
  echo "ulimit -f 1: status $stop_signal_status, $size bytes of whole lines kept; title: $title"
else
  fail "ulimit: the window did not appear: $(cat "$work/limit.log")"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "the recording is kept whole under its name however the window ends"
