#!/usr/bin/env bash
# The kept settings beyond those the keys change, in the real window on a virtual display: a kept
# colour scheme shows the clear colours at the next start (read from the window's picture), a
# command-line option or --no-settings beats it without touching the file, and a damaged file is
# said in one line and left as it is; a setting the pupil changes writes only itself (a mute
# pressed writes no volume level), and a window resized to another whole scale keeps that scale
# for the next start. Skipped (exit 77) without Xvfb, xdotool, xwd or ImageMagick.
set -euo pipefail
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
require_tools xdotool xwd convert
open_display "$work/xvfb.log"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
file="$XDG_CONFIG_HOME/wakuwaku-parabola/settings.ini"
mkdir -p "$(dirname "$file")"
fail() { echo "$1"; [ -f "$file" ] && cat "$file"; exit 1; }

# background: the colour of the graph's background in the window's picture, at screen pixel
# (100, 300) of a window at scale 1 (below the parabola, off the axes).
background() {
  xwd -id "$window" -silent | convert xwd:- -format '%[pixel:p{100,300}]' info:
}
usual="srgb(0,0,85)"
clear="srgb(0,0,32)"
# shows COLOUR LABEL: the background is COLOUR.
shows() {
  local seen
  seen="$(background)"
  [ "$seen" = "$1" ] || fail "$2: the background is $seen, not $1"
}

# A kept colour scheme is read at the next start: the clear colours.
printf '[window]\ncolours=clear\n' >"$file"
written="$(cat "$file")"
start_settled_window "$work/clear.log" --scale 1
shows "$clear" "the kept clear scheme"
stop_window
# The command line beats it for its run, and the file stays as it was.
start_settled_window "$work/standard.log" --scale 1 --colours standard
shows "$usual" "--colours standard over the kept clear scheme"
stop_window
[ "$(cat "$file")" = "$written" ] || fail "--colours was written into the file"
# --no-settings ignores it.
start_settled_window "$work/ignored.log" --scale 1 --no-settings
shows "$usual" "--no-settings"
stop_window
# A damaged file: one line, the usual colours, the file left as it is.
printf 'colours=clear\nscale=huge\n' >"$file"
start_settled_window "$work/damaged.log" --scale 1
shows "$usual" "a damaged file"
grep -q "settings file .* line 2 (scale=huge) cannot be read" "$work/damaged.log" ||
  { cat "$work/damaged.log"; fail "the damaged file was not said"; }
[ "$(grep -c "settings file" "$work/damaged.log")" = 1 ] || fail "more than one line about the file"
stop_window
[ "$(cat "$file")" = "$(printf 'colours=clear\nscale=huge')" ] || fail "the damaged file was changed"

# A mute pressed writes the mute and nothing else (no level the pupil did not choose, and not
# the --scale of this run).
rm -f "$file"
start_settled_window "$work/mute.log" --scale 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" m
for _ in $(seq 50); do grep -qx "muted=1" "$file" 2>/dev/null && break; sleep 0.1; done
grep -qx "muted=1" "$file" || fail "the mute was not kept"
grep -q "^volume=\|^scale=" "$file" && fail "more than the mute was written"
stop_window

# The window made smaller by the pupil, to scale 1: kept, and the next start opens at 640 x 400.
start_settled_window "$work/resized.log"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -ge 1280 ] || fail "the window opened at ${WIDTH}x$HEIGHT, not at scale 2"
xdotool windowsize "$window" 640 400
for _ in $(seq 50); do grep -qx "scale=1" "$file" 2>/dev/null && break; sleep 0.1; done
grep -qx "scale=1" "$file" || fail "the new scale was not kept"
stop_window
start_settled_window "$work/reopened.log"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 400 ] || fail "the kept scale was not used: ${WIDTH}x$HEIGHT"
stop_window
echo "kept colours read back, beaten, ignored and damaged; a change writes only itself; scale kept"
