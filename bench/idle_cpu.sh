#!/usr/bin/env bash
# Idle cost and input latency of the window build, measured under a virtual X server.
#
# Starts the program under Xvfb, lets it idle with the pointer resting over the screen and
# prints the CPU it used, in % of one core. With xdotool it then clicks △ and ▽ of the
# coefficient a in turn and prints how long each click took to show on screen: from the
# program's receipt of the press to the next frame presented (the program logs both when
# WAKUWAKU_TRACE_FRAMES=1), and from just before the click was sent to that frame.
#
# usage: bench/idle_cpu.sh [EXECUTABLE]   (default: build/release/wakuwaku-parabola, as ./run builds it)
# environment: IDLE_SECONDS (default 10), CLICKS (default 10)
# needs: Xvfb (Debian package xvfb); for the latency also xdotool (package xdotool).
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
executable="${1:-$repo/build/release/wakuwaku-parabola}"
idle_seconds="${IDLE_SECONDS:-10}"
clicks="${CLICKS:-10}"

if [ ! -x "$executable" ]; then
  echo "idle_cpu: no executable at $executable (build it first, or give its path)" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "idle_cpu: Xvfb is missing; install the Debian package xvfb" >&2
  exit 2
fi
have_xdotool=yes
if ! command -v xdotool >/dev/null; then
  have_xdotool=no
  echo "idle_cpu: xdotool is missing (Debian package xdotool): measuring idle CPU only" >&2
fi

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done

work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
if [ ! -e "/tmp/.X11-unix/X$display" ]; then
  echo "idle_cpu: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"

log="$work/program.log"
WAKUWAKU_TRACE_FRAMES=1 "$executable" >"$work/stdout.log" 2>"$log" &
program_pid=$!

frames() { grep -c '^wakuwaku-trace frame ' "$log" || true; }

# Wait for the first screen, then for the start-up to settle.
for _ in $(seq 100); do
  [ "$(frames)" -gt 0 ] && break
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "idle_cpu: the program ended at start-up:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ "$(frames)" -eq 0 ]; then
  echo "idle_cpu: no frame within 10 s (is WAKUWAKU_TRACE_FRAMES supported?)" >&2
  exit 1
fi

# The window's place, and where a screen pixel lies on the root window.
if [ "$have_xdotool" = yes ]; then
  window="$(xdotool search --sync --pid "$program_pid" | head -1)"
  eval "$(xdotool getwindowgeometry --shell "$window")"  # sets X, Y, WIDTH, HEIGHT
  scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
  origin_x=$((X + (WIDTH - 640 * scale) / 2))
  origin_y=$((Y + (HEIGHT - 400 * scale) / 2))
  root_x() { echo $((origin_x + $1 * scale + scale / 2)); }
  root_y() { echo $((origin_y + $1 * scale + scale / 2)); }
  # Rest the pointer over the graph.
  xdotool mousemove "$(root_x 200)" "$(root_y 200)"
fi
sleep 2

clock_ticks="$(getconf CLK_TCK)"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$program_pid/stat"; }
frames_before="$(frames)"
ticks_before="$(cpu_ticks)"
sleep "$idle_seconds"
ticks_after="$(cpu_ticks)"
frames_after="$(frames)"
awk -v t=$((ticks_after - ticks_before)) -v hz="$clock_ticks" -v s="$idle_seconds" \
    -v f=$((frames_after - frames_before)) \
    'BEGIN { printf "idle CPU: %.2f %% of one core over %d s (%d frames presented)\n", \
             100 * t / hz / s, s, f }'

[ "$have_xdotool" = yes ] || exit 0

# Clicks on △ and ▽ of a (they change the coefficient, so each one changes the screen).
up_x="$(root_x 550)"
down_x="$(root_x 520)"
row_y="$(root_y 55)"
results="$work/latency.txt"
: >"$results"
for i in $(seq "$clicks"); do
  if [ $((i % 2)) -eq 1 ]; then x="$up_x"; else x="$down_x"; fi
  xdotool mousemove "$x" "$row_y"
  sleep 0.5
  lines_before="$(wc -l <"$log")"
  sent="$(date +%s.%N)"
  xdotool click 1
  # The first press logged after the click, then the first frame after that press.
  for _ in $(seq 100); do
    if tail -n +"$((lines_before + 1))" "$log" |
        awk '/^wakuwaku-trace press / && !p { p = $3 } /^wakuwaku-trace frame / && p && $3 >= p { found = 1; exit } END { exit !found }'; then
      break
    fi
    sleep 0.02
  done
  tail -n +"$((lines_before + 1))" "$log" |
    awk -v sent="$sent" '/^wakuwaku-trace press / && !p { p = $3 }
      /^wakuwaku-trace frame / && p && $3 >= p { printf "%.1f %.1f\n", ($3 - p) * 1000, ($3 - sent) * 1000; exit }' \
    >>"$results"
  sleep 0.5
done

measured="$(wc -l <"$results")"
if [ "$measured" -eq 0 ]; then
  echo "click latency: no click showed on screen within 2 s"
  exit 1
fi
sort -n -k1 "$results" | awk -v n="$measured" -v asked="$clicks" '
  { press[NR] = $1; sent[NR] = $2 }
  END {
    printf "click -> frame, from the press reaching the program: median %.1f ms, max %.1f ms (%d of %d clicks)\n", \
      press[int((n + 1) / 2)], press[n], n, asked
  }'
sort -n -k2 "$results" | awk -v n="$measured" '
  { sent[NR] = $2 }
  END {
    printf "click -> frame, from sending the click (xdotool included): median %.1f ms, max %.1f ms\n", \
      sent[int((n + 1) / 2)], sent[n]
  }'
