#!/usr/bin/env bash
# Window starts of several programs side by side, timed at the X server (x11_first_frame: from
# the fork to the first drawing that shows the settled window), the programs started in turn
# ROUNDS times on one virtual X server, so that the machine's load falls on all alike. For a
# before-and-after: two builds of the program and the bare SDL2 window as the baseline. Prints,
# for each program, the first frame's min, median and max (ms) and the median peak RSS (MB).
#   bench/start_compare.sh BUILD_DIR ROUNDS PROGRAM [PROGRAM...]
#   e.g. bench/start_compare.sh build/release 25 old/wakuwaku-parabola \
#          build/release/wakuwaku-parabola build/release/bare_sdl_window
# needs: Xvfb and the build's x11_first_frame (the package libxdamage-dev before the build)
set -euo pipefail
tool="$1/x11_first_frame"
rounds="$2"
shift 2
[ -x "$tool" ] || { echo "start_compare: no $tool" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "start_compare: Xvfb is missing" >&2; exit 2; }
work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log")
xvfb=$!
read -r number <&3
export DISPLAY=":$number" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
for _ in $(seq "$rounds"); do
  k=0
  for program in "$@"; do
    echo "$k $("$tool" "$program" 2>>"$work/errors.log")" >>"$work/starts.txt"
    k=$((k + 1))
  done
done
# "min median max" of numbers, one a line.
spread() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%s %s %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}
k=0
echo "starts in turn, $rounds each (load average after: $(cut -d ' ' -f 1-3 /proc/loadavg))"
for program in "$@"; do
  read -r low middle high < <(awk -v k="$k" '$1 == k { print $3 }' "$work/starts.txt" | spread)
  read -r _ rss _ < <(awk -v k="$k" '$1 == k { print $7 }' "$work/starts.txt" | spread)
  printf '%-50s first frame min %s median %s max %s ms, peak RSS %s MB\n' "$program" "$low" \
    "$middle" "$high" "$rss"
  k=$((k + 1))
done
