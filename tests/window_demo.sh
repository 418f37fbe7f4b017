#!/usr/bin/env bash
# A demonstration in the real window on a virtual display: a script played with --demo steps c
# twice, ends, and the window then takes the teacher's click (c is 1.5, as the D key's
# description in the title shows); a click during the demonstration stops it at once (its later
# steps never come, and the stopping click does not act); a file with a bad line is said with
# its line and the window starts as usual. Skipped (exit 77) without Xvfb or xdotool.
set -euo pipefail
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool
open_display "$work/xvfb.log"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
c_up="550 86"
fail() { echo "$1"; cat "$work"/*.log; exit 1; }

# place: sets left, top and scale of the window's screen.
place() {
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
  scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
  left=$((X + (WIDTH - 640 * scale) / 2))
  top=$((Y + (HEIGHT - 400 * scale) / 2))
}
at() { echo "$((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))"; }
# click X Y: as a hand clicks, the button down for 80 ms.
click() {
  xdotool mousemove $(at "$1" "$2")
  sleep 0.3
  xdotool mousedown 1 sleep 0.08 mouseup 1
}
# described TEXT: the D key's description in the title names TEXT.
described() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" d
  local title=""
  for _ in $(seq 30); do
    title="$(xdotool getwindowname "$window" 2>/dev/null || true)"
    case "$title" in *"$1"*) return 0 ;; esac
    sleep 0.1
  done
  fail "the title does not name $1: $title"
}

# Played to its end, then the teacher's click: c 1.0 from the demonstration, 1.5 with the click.
printf 'clock 09:00:00.000\nwait 500\nclick %s\nwait 400\nclick %s\nwait 400\n' "$c_up" "$c_up" \
  >"$work/steps.script"
start_settled_window "$work/ended.log" --demo "$work/steps.script" --no-settings
sleep 1
kill -0 "$program" 2>/dev/null || fail "the window closed when the demonstration ended"
place
click $c_up
sleep 0.5
described "頂点 (0, 1.5)"
stop_window

# Stopped by a click on the graph during its first long wait: no step of c comes.
printf 'clock 09:00:00.000\nwait 6000\nclick %s\nwait 400\nclick %s\nwait 400\n' "$c_up" "$c_up" \
  >"$work/long.script"
start_window "$work/stopped.log" --demo "$work/long.script" --no-settings ||
  fail "the window did not appear"
sleep 1.5
place
click 300 300
sleep 7
described "頂点 (0, 0)"
# The window is the teacher's: a click steps c.
click $c_up
sleep 0.5
described "頂点 (0, 0.5)"
stop_window

# A bad line: said with its line, and the window starts as usual and takes clicks.
printf 'wait 100\njump 3\n' >"$work/bad.script"
start_settled_window "$work/bad.log" --demo "$work/bad.script" --no-settings
grep -q "demonstration is not played: .*line 2" "$work/bad.log" || fail "the bad line was not said"
place
click $c_up
sleep 0.5
described "頂点 (0, 0.5)"
stop_window
echo "the demonstration ends into the teacher's window, stops at a click, and a bad file is said"
