#!/usr/bin/env bash
# Settings that stay, in the real window on a virtual display: the volume keys and F11 write the
# settings file, the next start reads it back (full screen and the volume's level, shown in the
# title), a command-line option beats the file, --no-settings ignores it, and a damaged file is
# said in one line, left as it is and not used. The volume set at the start holds from the first
# tone (the sound device opens only once the window shows the program): a click on a's △ is
# silent muted and heard otherwise. Skipped (exit 77) without Xvfb, xdotool or python3.
set -euo pipefail
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool python3
open_display "$work/xvfb.log"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
file="$XDG_CONFIG_HOME/wakuwaku-parabola/settings.ini"
fail() { echo "$1"; [ -f "$file" ] && cat "$file"; exit 1; }

# wait_for_line TEXT: waits until the settings file has the line TEXT.
wait_for_line() {
  for _ in $(seq 50); do
    grep -qx "$1" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the settings file has no line $1"
}
# full_screen: whether the window covers the whole display.
full_screen() {
  local geometry
  geometry="$(xdotool getwindowgeometry "$window" 2>/dev/null || true)"
  case "$geometry" in *"Geometry: 1280x1024"*) return 0 ;; esac
  return 1
}

# loudest_click NAME [ARGUMENTS...]: the window with its sound going to SDL's disk driver, one
# click on a's △ (a tone), then the loudest sample of the sound (48 kHz mono float).
loudest_click() {
  local name="$1"
  shift
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.f32" \
    start_settled_window "$work/$name.log" "$@"
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
  local scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
  xdotool mousemove $((X + (WIDTH - 640 * scale) / 2 + 550 * scale + scale / 2)) \
    $((Y + (HEIGHT - 400 * scale) / 2 + 56 * scale + scale / 2)) sleep 0.4 mousedown 1 sleep 0.08 \
    mouseup 1
  sleep 1
  stop_window
  python3 -c '
import array, sys
samples = array.array("f", open(sys.argv[1], "rb").read())
print(max((abs(x) for x in samples), default=0.0))' "$work/$name.f32"
}

# A first run: no file; two volume steps up, mute, F11.
start_settled_window "$work/first.log"
[ ! -e "$file" ] || fail "a settings file before anything changed"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" plus
sleep 0.3
xdotool key --window "$window" plus
wait_for_line "volume=6"
xdotool key --window "$window" m
wait_for_line "muted=1"
xdotool key --window "$window" F11
wait_for_line "fullscreen=1"
stop_window
# Nothing but the kept settings: no function, slot or cup.
if grep -vE '^(#.*|\[window\]|volume=6|muted=1|fullscreen=1)$' "$file"; then
  fail "the settings file holds more than the settings"
fi

# The next run starts in full screen, muted; M then unmutes at the kept level 6.
start_settled_window "$work/second.log"
full_screen || fail "the kept full screen was not used"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" m
wait_for_line "muted=0"
title="$(xdotool getwindowname "$window")"
case "$title" in *"音量 6/8"*) ;; *) fail "the kept volume was not used: $title" ;; esac
stop_window

# A command-line option beats the file for its run and is not written into it.
start_settled_window "$work/third.log" --mute
grep -qx "muted=0" "$file" || fail "--mute was written into the file"
stop_window

# Muted from the start, the tone is silent; at the usual volume it is heard.
loudness="$(loudest_click muted --mute)"
[ "$loudness" = 0.0 ] || fail "a tone was heard though the program started muted ($loudness)"
loudness="$(loudest_click heard --no-settings)"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 0.01 else 1)" "$loudness" ||
  fail "the tone was not heard at the usual volume ($loudness)"

# --no-settings: a window of the usual size, and the file stays as it was.
before="$(cat "$file")"
start_settled_window "$work/fourth.log" --no-settings
full_screen && fail "--no-settings still used the kept full screen"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" plus
sleep 1
[ "$(cat "$file")" = "$before" ] || fail "--no-settings wrote the file"
stop_window

# A damaged file: one line saying so, the usual settings, the file left as it is.
printf 'fullscreen=1\nvolume=loud\n' >"$file"
start_settled_window "$work/fifth.log"
full_screen && fail "a damaged file was used"
grep -q "settings file .* line 2 (volume=loud) cannot be read" "$work/fifth.log" ||
  { cat "$work/fifth.log"; fail "a damaged file was not said"; }
[ "$(grep -c "settings file" "$work/fifth.log")" = 1 ] || fail "more than one line about the file"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" plus
sleep 1
[ "$(cat "$file")" = "$(printf 'fullscreen=1\nvolume=loud')" ] || fail "the damaged file was changed"
stop_window
echo "settings written, read back, beaten by an option, ignored and damaged as expected"
