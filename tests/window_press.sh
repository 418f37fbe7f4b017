#!/usr/bin/env bash
# One press is one step, in the real window on a virtual display, pressed with xdotool as a hand
# presses, the sound card being SDL's `disk` driver (so the tones are the ones the pupil hears):
#  - clicks of 0, 40, 80 and 150 ms on a's △ each step a once: one value tone each (1075, 1100,
#    1125, 1150 Hz) and a = 3.0 on the screen, as without a display;
#  - △ held 1.5 s repeats its step (a reaches 3.0 or more) and stops when it is let go;
#  - b's △ held and slid onto the graph after a second stops stepping when it leaves the button;
#  - one click on 残像 and one on 方眼 switch each once: the same screen as without a display;
#  - a double click on 移動, on the letter a or on 変化幅 opens the dialog and does nothing in it;
#  - after Tab (or the mouse) jumps from 終了 onto the letter a, the help rows are the ones the
#    pointer leaves coming along the panel.
# Prints the press lengths against the steps heard. Skipped (exit 77) without Xvfb, xdotool, xwd,
# ImageMagick or python3. WAKUWAKU_TEST_DISPLAY names a display to use instead of a new one.
#
# usage: window_press.sh EXECUTABLE
set -euo pipefail
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool xwd convert compare python3
open_display "$work/xvfb.log"
export ASAN_OPTIONS=detect_leaks=0

# The tones in the disk driver's file (48 kHz mono float): one line per tone,
# "start_ms length_ms frequency_hz", a tone being a stretch of one period of the square wave
# (tones of about the same pitch back to back come as one); stretches shorter than 20 ms (the
# sound's edges) are left out. The file runs behind the clock by a varying time, so only the
# order and the lengths of the tones are used.
tones() {
  python3 - "$1" <<'EOF'
import array, sys
data = array.array('f')
with open(sys.argv[1], 'rb') as f:
    data.frombytes(f.read())
start = 0
end = len(data)
rate = 48000.0
edges = [i for i in range(max(start, 1), min(end, len(data)))
         if (data[i - 1] > 0) != (data[i] > 0) or (data[i] == 0) != (data[i - 1] == 0)]
# Runs of half periods of (about) the same length are one tone.
tones = []
for a, b in zip(edges, edges[1:]):
    if data[a] == 0:
        continue
    half = b - a
    if tones and tones[-1][1] == a and abs(tones[-1][2] - half) <= 1:
        tones[-1][1] = b
        tones[-1][3] += 1
    else:
        tones.append([a, b, half, 1])
for a, b, half, n in tones:
    length = (b - a) / rate * 1000
    if length >= 20:
        print("%d %d %d" % ((a - start) / rate * 1000, round(length), round(n / 2 / ((b - a) / rate))))
EOF
}

# start_case NAME: the window, its sound going to a file; sets left, top and scale.
start_case() {
  rm -f "$work/sound.f32"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.f32" start_window "$work/$1.log" ||
    { echo "$1: the window did not appear"; cat "$work/$1.log"; exit 1; }
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
  scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
  left=$((X + (WIDTH - 640 * scale) / 2))
  top=$((Y + (HEIGHT - 400 * scale) / 2))
  xdotool mousemove $(at 300 300)
  sleep 0.5
}
end_case() {
  kill -TERM "$program"
  local status=0
  wait "$program" || status=$?
  program=""
  [ "$status" -eq 0 ] || { echo "the window ended with status $status"; cat "$work/$1.log"; exit 1; }
}
at() { echo "$((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))"; }
# press X Y SECONDS: the button down, held, up (0 seconds: down and up at once).
press() {
  xdotool mousemove $(at "$1" "$2")
  sleep 0.3
  if [ "$3" = 0 ]; then
    xdotool mousedown 1 mouseup 1
  else
    xdotool mousedown 1 sleep "$3" mouseup 1
  fi
}
# shot NAME: the window's screen at screen size with the pointer on the graph at (200, 310),
# masked; compared with the same script's screen without a display.
shot() {
  xdotool mousemove $(at 200 310)
  sleep 0.7
  xwd -id "$window" -silent >"$work/$1.xwd"
  convert "xwd:$work/$1.xwd" -crop "$((640 * scale))x$((400 * scale))+$((left - X))+$((top - Y))" \
    +repage -sample 640x400 -fill black -draw "rectangle 199,309 211,326" "$work/window_$1.png"
}
same_screen() {
  local name="$1" script="$2"
  printf '%s\nmove 200 310\nwait 700\nshot %s\n' "$script" "$name" >"$work/$name.script"
  "$executable" --headless --script "$work/$name.script" --out "$work/headless" >/dev/null
  convert "$work/headless/$name.png" -fill black -draw "rectangle 199,309 211,326" \
    "$work/headless_$name.png"
  local differing
  differing="$(compare -metric AE "$work/window_$name.png" "$work/headless_$name.png" null: 2>&1 ||
    true)"
  if [ "$differing" != "0" ]; then
    echo "$name: the window's screen differs from the one without a display in $differing pixels"
    failures=$((failures + 1))
  fi
}
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# The value tones (82 ms each) heard in the window so far; tones back to back come as one stretch.
steps_heard() { tones "$work/sound.f32" | awk '{ n += int($2 / 82.4 + 0.5) } END { print n + 0 }'; }
# same_pictures A B: the window's screens A and B are the same.
same_pictures() {
  [ "$(compare -metric AE "$work/window_$1.png" "$work/window_$2.png" null: 2>&1 || true)" = 0 ]
}
report=()

# 1. Clicks of 0, 40, 80 and 150 ms on a's △, 0.7 s apart: four tones apart, one step each.
start_case clicks
for ms in 0 40 80 150; do
  press 550 56 "$(awk -v ms="$ms" 'BEGIN { print ms / 1000 }')"
  sleep 0.7
done
shot clicks
end_case clicks
heard="$(tones "$work/sound.f32")"
clicked=(0 40 80 150)
k=0
while read -r _ length frequency; do
  [ -n "$length" ] || continue
  report+=("click of ${clicked[$k]:-?} ms: $(((length * 10 + 412) / 824)) step(s) ($frequency Hz, $length ms)")
  k=$((k + 1))
done <<<"$heard"
frequencies="$(printf '%s\n' "$heard" | awk '{ print $3 }' | tr '\n' ' ')"
[ "$frequencies" = "1075 1100 1125 1150 " ] ||
  fail "the four clicks sounded $frequencies, not one value tone each (1075 1100 1125 1150): $heard"
same_screen clicks "$(printf 'move 300 300\nwait 500\nclick 550 56\nwait 700\n%.0s' 1 2 3 4)"

# 2. △ held 1.5 s, then let go: it repeats, and the screen stands still after the release.
start_case hold
press 550 56 1.5
sleep 0.3
shot released
sleep 1
shot later
end_case hold
steps="$(steps_heard)"
report+=("hold of 1.5 s: $steps steps (a = $(awk -v n="$steps" 'BEGIN { print 1 + 0.5 * n }'))")
[ "$steps" -ge 5 ] || fail "△ held 1.5 s gave $steps steps, not 5 or more (a >= 3.0)"
same_pictures released later || fail "a went on stepping after △ was let go"
same_screen released "$(printf 'move 300 300\nwait 500\n'; printf 'click 550 56\nwait 100\n%.0s' $(seq "$steps"))"

# 3. b's △ held a second, then the pointer slid onto the graph with the button still down.
start_case slide
xdotool mousemove $(at 550 71)
sleep 0.3
xdotool mousedown 1
sleep 1
xdotool mousemove $(at 300 300)
sleep 0.3
shot left_button
sleep 0.7
shot still_held
xdotool mouseup 1
sleep 0.3
end_case slide
steps="$(steps_heard)"
report+=("hold of 1 s on b's △, then slid onto the graph for 1 s: $steps steps, none after leaving")
[ "$steps" -ge 2 ] || fail "b's △ held a second gave $steps steps, not 2 or more"
same_pictures left_button still_held || fail "b went on stepping after the pointer left its △"

# 4. One click each on 残像 and 方眼.
start_case switches
press 520 342 0.08
sleep 0.8
press 580 312 0.08
sleep 1.2
shot switches
end_case switches
same_screen switches "$(printf 'move 300 300\nwait 500\nclick 520 342\nwait 800\nclick 580 312\nwait 1200\n')"

# 5. Double clicks as a hand makes them (80 ms down, the second 150 ms after the first; on 変化幅
#    0.25 s) on 移動, on the letter a and on 変化幅: the second press, made before the dialog was
#    shown, acts on nothing in it. Then 取り消し, 決定, 決定 and a's △: the same screens as one
#    click each without a display.
# double_click X Y GAP: two presses of 80 ms, GAP seconds from the first down to the second.
double_click() {
  xdotool mousemove $(at "$1" "$2")
  sleep 0.3
  xdotool mousedown 1 sleep 0.08 mouseup 1 sleep "$(awk -v g="$3" 'BEGIN { print g - 0.08 }')" \
    mousedown 1 sleep 0.08 mouseup 1
  sleep 1.5
}
start_case double
double_click 460 342 0.15
press 593 184 0.08
sleep 1
shot double_move
double_click 490 55 0.15
press 569 280 0.08
sleep 1
shot double_letter
double_click 520 312 0.25
press 569 280 0.08
sleep 1
press 550 56 0.08
sleep 1
shot double_step_width
end_case double
single_move="$(printf 'move 300 300\nwait 500\nclick 460 342\nwait 1500\nclick 593 184\nwait 1000\n')"
same_screen double_move "$single_move"
single_letter="$single_move$(printf '\nclick 490 55\nwait 1500\nclick 569 280\nwait 1000\n')"
same_screen double_letter "$single_letter"
same_screen double_step_width "$single_letter$(printf '\nclick 520 312\nwait 1500\nclick 569 280\nwait 1000\nclick 550 56\nwait 1000\n')"

# 6. Tab from 終了 to the letter a, twice round (Shift+Tab back to 終了, Tab again), and the mouse
#    straight from 終了 onto the letter between two reads: the help rows as when the pointer comes
#    along the panel (the introduction above the letter's text), the pointer itself masked.
# shot_here NAME: the window's screen as it is, the pointer at the letter a masked.
shot_here() {
  xwd -id "$window" -silent >"$work/$1.xwd"
  convert "xwd:$work/$1.xwd" -crop "$((640 * scale))x$((400 * scale))+$((left - X))+$((top - Y))" \
    +repage -sample 640x400 -fill black -draw "rectangle 489,54 503,73" "$work/window_$1.png"
}
same_screen_here() {
  local name="$1" script="$2"
  printf '%s\nshot %s\n' "$script" "$name" >"$work/$name.script"
  "$executable" --headless --script "$work/$name.script" --out "$work/headless" >/dev/null
  convert "$work/headless/$name.png" -fill black -draw "rectangle 489,54 503,73" \
    "$work/headless_$name.png"
  local differing
  differing="$(compare -metric AE "$work/window_$name.png" "$work/headless_$name.png" null: 2>&1 ||
    true)"
  [ "$differing" = "0" ] ||
    fail "$name: the help after the jump differs from coming along the panel in $differing pixels"
}
start_case jump
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove $(at 580 372)
sleep 0.5
xdotool key --window "$window" Tab
sleep 0.7
shot_here tab
xdotool key --window "$window" shift+Tab
sleep 0.5
xdotool key --window "$window" Tab
sleep 0.7
shot_here tab_round
xdotool mousemove $(at 580 372)
sleep 0.5
xdotool mousemove $(at 490 55)
sleep 0.7
shot_here mouse_jump
end_case jump
along="$(printf 'move 580 372\nwait 500\nmove 300 300\nwait 100\nmove 490 55\nwait 700\n')"
for name in tab tab_round mouse_jump; do same_screen_here "$name" "$along"; done

printf '%s\n' "${report[@]}"
[ "$failures" -eq 0 ] || exit 1
echo "each press is one step; held presses repeat and stop when let go or slid off"
