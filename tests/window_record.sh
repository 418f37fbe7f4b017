#!/usr/bin/env bash
# A pupil's session in the real window on a virtual display, driven by xdotool, recorded with
# --record, with the sound card as SDL's `disk` driver (so every sound takes its real time):
# steps of a, the grid, a registration, a held △ (about 150 ms, as a hand presses), the move
# dialog with the value dial, a recall and a held 挑戦. The window's screen is captured at
# several points; the recording is then replayed without a display, with `shot` lines at the
# same points, and every screen (the pointer masked) must be the same. A recording written in
# wall-clock time fails this: a step's sound takes longer live than its nominal length, so the
# replay sees the held button still down and steps again.
# Skipped (exit 77) without Xvfb, xdotool, xwd or ImageMagick. WAKUWAKU_TEST_SCREEN sets the
# virtual display's size (a 4K one shows the window at 5x). WAKUWAKU_TEST_DISPLAY names a
# display to use instead of a new one.
#
# usage: window_record.sh EXECUTABLE
set -euo pipefail
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool xwd convert compare
open_display "$work/xvfb.log"

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.f32" ASAN_OPTIONS=detect_leaks=0
start_window "$work/window.log" --record "$work/recorded.script" ||
  { echo "the window did not appear"; cat "$work/window.log"; exit 1; }
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 400 * scale) / 2))
at() { echo "$((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))"; }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep "${3:-0.6}"; }
# A press held for $3 seconds, as a hand presses.
hold() { xdotool mousemove $(at "$1" "$2") mousedown 1 sleep "$3" mouseup 1; sleep "${4:-0.8}"; }

# The screen at a point: the pointer goes to a spot of its own on the graph (which the recording
# notes as a move there), the window is captured at screen size, the pointer masked.
shots=()
shot() {
  local name="$1" x=$((200 + ${#shots[@]}))
  xdotool mousemove $(at "$x" 310)
  sleep 0.7
  xwd -id "$window" -silent >"$work/$name.xwd"
  convert "xwd:$work/$name.xwd" -crop "$((640 * scale))x$((400 * scale))+$((left - X))+$((top - Y))" \
    +repage -sample 640x400 -fill black -draw "rectangle $((x - 1)),309 $((x + 11)),326" \
    "$work/window_$name.png"
  shots+=("$name:$x")
}

click 300 300 0.3
click 550 56          # a up: 1.5
click 550 56          # a up: 2
shot steps
click 580 312 0.9     # 方眼: the grid, with its arpeggio
shot grid
click 440 231         # register in green
hold 550 56 0.15      # a held △: as many steps as the program sees the button down
shot held
hold 550 86 1.0       # c's △ held a second: it repeats its step
shot held_long
click 460 342 1.2     # 移動: the dialog and its sweep
click 450 168 0.8     # X平行移動: the value dial and its chirp
click 540 280 0.4     # the dial up twice
click 540 280 0.4
click 570 280 0.8     # 決定
shot moved
click 495 104 0.8     # recall the green function
shot recalled
hold 580 342 0.8 1.5  # 挑戦 held 0.8 s: one problem or more, as the program saw it
shot challenge

kill -TERM "$program"
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || { echo "the window ended with status $status"; cat "$work/window.log"; exit 1; }

# The same points in the recording: after the wait that follows the pointer's own spot.
awk -v marks="${shots[*]}" '
  BEGIN { n = split(marks, m, " "); for (i = 1; i <= n; i++) { split(m[i], p, ":"); at[p[2]] = p[1] } }
  { print }
  pending != "" && /^wait / { print "shot " pending; print "state " pending; pending = "" }
  /^move [0-9]+ 310$/ { x = $2; if (x in at) { pending = at[x]; delete at[x] } }
  END { if (pending != "") { print "shot " pending; print "state " pending } }
' "$work/recorded.script" >"$work/replay.script"
"$executable" --headless --script "$work/replay.script" --out "$work/replay" >"$work/replay.log" 2>&1 || {
  echo "the replay failed:"; cat "$work/replay.log"; exit 1; }

failures=0
for entry in "${shots[@]}"; do
  name="${entry%%:*}"
  x="${entry##*:}"
  if [ ! -f "$work/replay/$name.png" ]; then
    echo "$name: no screen in the replay"
    failures=$((failures + 1))
    continue
  fi
  convert "$work/replay/$name.png" -fill black -draw "rectangle $((x - 1)),309 $((x + 11)),326" \
    "$work/replay_$name.png"
  differing="$(compare -metric AE "$work/window_$name.png" "$work/replay_$name.png" null: 2>&1 || true)"
  if [ "$differing" != "0" ]; then
    echo "$name: the replay's screen differs from the window's in $differing pixels"
    failures=$((failures + 1))
    if [ -n "${WAKUWAKU_KEEP_SCREENS:-}" ]; then
      mkdir -p "$WAKUWAKU_KEEP_SCREENS"
      cp "$work/window_$name.png" "$work/replay_$name.png" "$WAKUWAKU_KEEP_SCREENS/"
    fi
  else
    echo "$name: the same screen"
  fi
done
# The held △ of c repeated its step, as a held button does: c went from 0 to 1.5 or more.
held_c="$(sed -n 's/^current_fn=[^,]*,[^,]*,\([^,]*\)$/\1/p' "$work/replay/held_long.state" \
  2>/dev/null || true)"
if ! awk -v c="$held_c" 'BEGIN { exit !(c != "" && c + 0 >= 1.5) }'; then
  echo "held_long: c is ${held_c:-unknown} after holding its △ a second, not 1.5 or more"
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
  [ -n "${WAKUWAKU_KEEP_SCREENS:-}" ] && cp "$work/recorded.script" "$work/replay.script" "$WAKUWAKU_KEEP_SCREENS/"
  echo "the recording:" >&2
  cat "$work/recorded.script" >&2
  exit 1
fi
echo "the recording replays to the window's screens (c = $held_c after its △ was held a second)"
