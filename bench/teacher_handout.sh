#!/usr/bin/env bash
# The teacher's page to a printed handout, timed as a hand does it: the web app's folder served
# on this machine, teacher.html opened in a real (not headless) Chromium on a virtual display,
# and with xdotool the starting function typed anew (2x^2-4x+1), the green slot (2(x-1)^2-1),
# the grid, the class word (3A) and the task typed at 150 ms a key, every click pressed for
# 80 ms, a think pause of 1 s between the steps, then the handout printed (Chromium's kiosk
# printing saves it as a PDF). Prints the time from starting the browser on the page to the PDF
# written, and leaves the PDF, the handout as PNG and a screenshot of the page in OUT_DIR.
# The click positions are those of a 1400 x 1000 window with Debian's fonts.
#   bench/teacher_handout.sh [SITE_DIR] [OUT_DIR]   (default: build/web/site, a new temp folder)
set -euo pipefail
cd "$(dirname "$0")/.."
site="$(realpath "${1:-build/web/site}")"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
for tool in Xvfb xdotool chromium import pdftoppm python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/ensure-packages.sh)" >&2; exit 2; }
done
work="$(mktemp -d)"
xvfb=""
server=""
browser=""
cleanup() {
  [ -n "$browser" ] && kill "$browser" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1400x1000x24 -nolisten tcp 2>"$work/xvfb.log")
xvfb=$!
read -r number <&3
export DISPLAY=":$number"
# The app's folder at /wakuwaku/ on a free port.
mkdir -p "$work/served" "$work/pdf" "$work/profile/Default"
ln -s "$site" "$work/served/wakuwaku"
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
(cd "$work/served" && exec python3 -m http.server "$port" --bind 127.0.0.1 >"$work/http.log" 2>&1) &
server=$!
# A Japanese browser that saves what it prints as a PDF in $work/pdf.
cat >"$work/profile/Default/Preferences" <<PREFS
{"download": {"default_directory": "$work/pdf", "prompt_for_download": false},
 "savefile": {"default_directory": "$work/pdf"},
 "intl": {"accept_languages": "ja,en", "selected_languages": "ja,en"},
 "printing": {"print_preview_sticky_settings": {"appState": "{\"version\":2,\"recentDestinations\":[{\"id\":\"Save as PDF\",\"origin\":\"local\",\"account\":\"\"}],\"selectedDestinationId\":\"Save as PDF\"}"}}}
PREFS
for _ in $(seq 50); do python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/wakuwaku/teacher.html')" 2>/dev/null && break; sleep 0.1; done

click() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; }
# xdotool waits half its --delay after each key's press and half after its release.
typed() { xdotool type --delay 300 "$1"; }
think() { sleep 1; }
sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
start=$(date +%s.%N)
LANGUAGE=ja LANG=ja_JP.UTF-8 chromium "${sandbox[@]}" --no-first-run --no-default-browser-check \
  --user-data-dir="$work/profile" --kiosk-printing --disable-gpu --disable-features=Translate \
  --window-position=0,0 --window-size=1400,1000 --lang=ja --accept-lang=ja \
  "http://127.0.0.1:$port/wakuwaku/teacher.html" >"$work/chromium.log" 2>&1 &
browser=$!
xdotool search --sync --onlyvisible --class chromium >/dev/null
shown=$(date +%s.%N)
think                                   # the page is read
click 454 207; xdotool key ctrl+a       # the starting function, typed anew
typed '2x^2-4x+1'
think
click 354 276                           # the green slot
typed '2(x-1)^2-1'
think
click 262 347                           # the grid
think
click 454 452                           # the class word
typed '3A'
think
click 454 500                           # the task
typed '黄色の放物線を、頂点形の緑の放物線に重ねよう。型変更 で確かめること。'
think
click 201 621                           # print the handout
until ls "$work"/pdf/*.pdf >/dev/null 2>&1; do sleep 0.05; done
printed=$(date +%s.%N)
# The PDF whole (no longer growing), then the pictures.
until [ -z "$(find "$work/pdf" -name '*.pdf' -newermt '-0.3 seconds')" ]; do sleep 0.1; done
cp "$work"/pdf/*.pdf "$out/handout.pdf"
pdftoppm -r 96 -png -singlefile "$out/handout.pdf" "$out/handout"
import -window root "$out/teacher_page.png"
python3 - "$start" "$shown" "$printed" <<'SUM'
import sys
start, shown, printed = map(float, sys.argv[1:])
print(f"the teacher's page to a printed handout: {printed - start:.1f} s from starting the browser "
      f"on it ({printed - shown:.1f} s from its window showing)")
SUM
echo "the handout and the page: $out" >&2
