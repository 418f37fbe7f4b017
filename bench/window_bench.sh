#!/usr/bin/env bash
# The window build's costs under a virtual X server, each beside two bare SDL2 windows' measured
# in the same run (the baseline program bare_sdl_window, a frame per click): the baseline shows
# its frames through the window surface as the program does (shared memory, no OpenGL); the
# second one with SDL's default renderer (OpenGL where there is one):
#   start -> first frame        from the fork to the X server's first drawing into the window
#                               that shows the settled picture (x11_first_frame, XDamage); the
#                               three programs started in turn, START_ROUNDS times each
#   peak RSS at start, threads  once the window has settled (the same runs)
#   peak RSS, most threads      over the whole run
#   idle CPU                    the pointer resting over the window
#   pointer moving 20 times/s   CPU while the pointer moves over the graph
#   click -> frame              from the press reaching the program to the first frame that shows
#                               the change (the new value of a); the baseline's next frame
#   quit click -> exit          終了 clicked to the process gone; the close button for both
# Every figure with several samples is given as median (min-max); the load average of the
# machine is printed with the figures, as the other programs running change them.
# The program and the baseline log their presses and frames when WAKUWAKU_TRACE_FRAMES=1; the
# program's frame lines name the changed rectangles. Sound goes to SDL's disk driver (a file).
#
# usage: bench/window_bench.sh [BUILD_DIR]   (default: build/release, as ./run builds it)
# environment: IDLE_SECONDS (default 10), MOVE_SECONDS (default 10), CLICKS (default 20),
#              START_ROUNDS (default 10),
#              WAKUWAKU_BENCH_DISPLAY (a display to use instead of a new Xvfb),
#              WAKUWAKU_BENCH_KEEP=1 (keeps the logs and shots of the run, and says where)
#              FULLSCREEN_SIZES (default "1920x1080 3840x2160"), FULLSCREEN_ROUNDS (default 6),
#              FULLSCREEN_ONLY=1 (only the full-screen frames),
#              FULLSCREEN_CEREMONY (default 1; 0 leaves out the cup ceremony, about 2 minutes a
#              size)
# Full screen: at each size of FULLSCREEN_SIZES the time the window takes to scale and show each
# frame (median, 90th percentile and maximum over every frame and over the large ones, a quarter
# of the screen or more, with their scaling alone) and the CPU of the program and of the X server;
# beside them the time of entering full screen (the new window surface drawn whole and shown,
# once). Then the challenge's cup ceremony apart: the first challenge played to its tenth catch
# as a demonstration (the clicks of docs/teachers/certificate.script, at its time of day), and
# the frames from the tenth catch's click through the ceremony to the work area drawn again.
# The full-screen displays are virtual X servers of those sizes, each on a free display number;
# with WAKUWAKU_BENCH_DISPLAY set, that display instead (one size: its own, without the virtual
# X server's CPU).
# needs: Xvfb, xdotool and the DAMAGE extension's library (Debian packages xvfb, xdotool,
#        libxdamage-dev, before the build)
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build/release}"
program="$build/wakuwaku-parabola"
baseline="$build/bare_sdl_window"
close_tool="$build/x11_close_window"
first_frame_tool="$build/x11_first_frame"
idle_seconds="${IDLE_SECONDS:-10}"
move_seconds="${MOVE_SECONDS:-10}"
clicks="${CLICKS:-20}"
start_rounds="${START_ROUNDS:-10}"
for f in "$program" "$baseline" "$close_tool"; do
  [ -x "$f" ] || { echo "window_bench: no $f (build it first: cmake --build $build)" >&2; exit 2; }
done
[ -x "$first_frame_tool" ] || {
  echo "window_bench: no $first_frame_tool (it needs the package libxdamage-dev before the" \
    "build: scripts/ensure-packages.sh libxdamage-dev, then cmake -S . -B $build and" \
    "cmake --build $build)" >&2
  exit 2
}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing" >&2; exit 2; }
done

work="$(mktemp -d)"
xvfb=""
running=""
cleanup() {
  [ -n "$running" ] && kill -KILL "$running" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  if [ "${WAKUWAKU_BENCH_KEEP:-0}" = 1 ]; then
    echo "window_bench: its logs and shots are kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
if [ -n "${WAKUWAKU_BENCH_DISPLAY:-}" ]; then
  export DISPLAY="$WAKUWAKU_BENCH_DISPLAY"
else
  # Xvfb picks a free display number itself and writes it to the pipe.
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log")
  xvfb=$!
  read -r number <&3
  export DISPLAY=":$number"
fi
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null WAKUWAKU_TRACE_FRAMES=1
clock_ticks="$(getconf CLK_TCK)"
now() { date +%s.%N; }

# start NAME EXECUTABLE [ARGUMENTS...]: starts it, waits for its first frame; sets pid, log, window, started.
start() {
  log="$work/$1.log"
  started="$(now)"
  "$2" "${@:3}" >/dev/null 2>"$log" &
  pid=$!
  running=$pid
  for _ in $(seq 500); do
    grep -q '^wakuwaku-trace frame ' "$log" && break
    kill -0 "$pid" 2>/dev/null || { echo "window_bench: $1 ended at start:" >&2; cat "$log" >&2; exit 1; }
    sleep 0.01
  done
  window="$(xdotool search --sync --pid "$pid" | head -n 1)"
}
stop() {
  "$close_tool" "$window"
  wait "$pid" || true
  running=""
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
threads() { ls "/proc/$pid/task" | wc -l; }
peak_rss_mb() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
# The window's place on the root window; root_x/root_y of a screen pixel (640 x 400).
place() {
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
  scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
  origin_x=$((X + (WIDTH - 640 * scale) / 2))
  origin_y=$((Y + (HEIGHT - 400 * scale) / 2))
}
root_x() { echo $((origin_x + $1 * scale + scale / 2)); }
root_y() { echo $((origin_y + $1 * scale + scale / 2)); }
# Prints the time at which process $1 has ended (gone, or a zombie not yet reaped): the shell's
# own `wait` returns tens of milliseconds late.
watch_exit() {
  local line
  while read -r line 2>/dev/null </proc/"$1"/stat; do
    set -- "$1" $line
    [ "$4" = Z ] && break
  done
  now
}
percent() { awk -v t="$1" -v hz="$clock_ticks" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
median_of() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }

# "median (min-max)" of numbers, one a line.
spread_of() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) print "-"; else printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
load_average() { cut -d ' ' -f 1-3 /proc/loadavg; }

# The starts, timed at the X server: the program, the bare window and the bare window with the
# renderer started in turn, START_ROUNDS times; sets NAME_start (the median), NAME_start_spread,
# NAME_start_rss and NAME_start_threads.
measure_starts() {
  local round name line
  : >"$work/starts.txt"
  for round in $(seq "$start_rounds"); do
    for name in program baseline renderer; do
      local command=("$program")
      [ "$name" = program ] || command=("$baseline")
      [ "$name" = renderer ] && command+=(--renderer)
      line="$("$first_frame_tool" "${command[@]}" 2>"$work/start.log")" || {
        echo "window_bench: $name did not start:" >&2
        cat "$work/start.log" >&2
        exit 1
      }
      echo "$name $line" >>"$work/starts.txt"
    done
  done
  # field NAME: the figure of that name in each of the runs of $name.
  field() {
    awk -v n="$name" -v f="$1" '$1 == n { for (k = 2; k < NF; k++) if ($k == f) print $(k + 1) }' \
      "$work/starts.txt"
  }
  for name in program baseline renderer; do
    printf -v "${name}_start" '%s' "$(field first_frame_ms | median_of)"
    printf -v "${name}_start_spread" '%s' "$(field first_frame_ms | spread_of)"
    printf -v "${name}_start_rss_median" '%s' "$(field peak_rss_mb | median_of)"
    printf -v "${name}_start_rss" '%s' "$(field peak_rss_mb | spread_of)"
    printf -v "${name}_start_threads" '%s' "$(field threads | spread_of)"
  done
  starts_load="$(load_average)"
}

# One measurement pass over NAME: sets the figures as NAME_<figure>.
measure() {
  local name="$1" executable="$2"
  local arguments=("${@:3}")

  start "$name" "$executable" "${arguments[@]}"
  local most_threads
  most_threads="$(threads)"
  place
  xdotool mousemove "$(root_x 200)" "$(root_y 300)"
  sleep 2
  local before after
  before="$(cpu_ticks)"
  sleep "$idle_seconds"
  after="$(cpu_ticks)"
  printf -v "${name}_idle" '%s' "$(percent $((after - before)) "$idle_seconds")"

  # The pointer moving 20 times a second over the graph, in one xdotool run.
  local moves=() n
  for n in $(seq $((move_seconds * 10))); do
    moves+=(mousemove "$(root_x $((150 + n % 3)))" "$(root_y 300)" sleep 0.05)
    moves+=(mousemove "$(root_x $((250 + n % 3)))" "$(root_y 260)" sleep 0.05)
  done
  before="$(cpu_ticks)"
  xdotool "${moves[@]}"
  after="$(cpu_ticks)"
  printf -v "${name}_move" '%s' "$(percent $((after - before)) "$move_seconds")"
  most_threads=$(( $(threads) > most_threads ? $(threads) : most_threads ))

  # Clicks on △ and ▽ of a, in turn: each one changes the value shown at row 4, column 72.
  : >"$work/latency.txt"
  local i x lines
  for i in $(seq "$clicks"); do
    if [ $((i % 2)) -eq 1 ]; then x=550; else x=520; fi
    xdotool mousemove "$(root_x "$x")" "$(root_y 56)"
    sleep 0.4
    lines="$(wc -l <"$log")"
    xdotool click 1
    sleep 0.4
    most_threads=$(( $(threads) > most_threads ? $(threads) : most_threads ))
    # The press, then the first frame after it that shows the value field (x 568-615,
    # y 48-63); the baseline's frames carry no rectangles and count as showing everything.
    tail -n +"$((lines + 1))" "$log" | awk '
      /^wakuwaku-trace press / && !p { p = $3; next }
      /^wakuwaku-trace frame / && p && $3 >= p {
        hit = NF < 4
        for (k = 4; k <= NF && !hit; k++) {
          split($k, r, ",")
          hit = r[1] < 616 && r[1] + r[3] > 568 && r[2] < 64 && r[2] + r[4] > 48
        }
        if (hit) { printf "%.2f\n", ($3 - p) * 1000; exit }
      }' >>"$work/latency.txt"
  done
  printf -v "${name}_clicks" '%s' "$(wc -l <"$work/latency.txt")"
  printf -v "${name}_click_median" '%s' "$(spread_of <"$work/latency.txt")"
  printf -v "${name}_click_max" '%s' "$(sort -n "$work/latency.txt" | tail -n 1)"
  printf -v "${name}_rss" '%s' "$(peak_rss_mb)"
  printf -v "${name}_threads" '%s' "$most_threads"
  printf -v "${name}_load" '%s' "$(load_average)"

  # Ending: the program by its 終了 button, the baseline by its close button; then the program's
  # close button too.
  local pressed gone
  if [ "$name" = program ]; then
    lines="$(wc -l <"$log")"
    xdotool mousemove "$(root_x 580)" "$(root_y 372)"
    sleep 0.4
    watch_exit "$pid" >"$work/gone" &
    local watcher=$!
    xdotool click 1
    wait "$watcher"
    gone="$(cat "$work/gone")"
    wait "$pid" || true
    running=""
    pressed="$(tail -n +"$((lines + 1))" "$log" | awk '/^wakuwaku-trace press / { print $3; exit }')"
    printf -v "${name}_quit" '%s' "$(awk -v a="$pressed" -v b="$gone" 'BEGIN { printf "%.1f", (b - a) * 1000 }')"
    start "$name" "$executable" "${arguments[@]}"
    sleep 1
  else
    printf -v "${name}_quit" '%s' "-"
  fi
  watch_exit "$pid" >"$work/gone" &
  local watcher=$!
  pressed="$(now)"
  "$close_tool" "$window"
  wait "$watcher"
  gone="$(cat "$work/gone")"
  wait "$pid" || true
  running=""
  printf -v "${name}_close" '%s' "$(awk -v a="$pressed" -v b="$gone" 'BEGIN { printf "%.1f", (b - a) * 1000 }')"
}

# The CPU ticks of the virtual X server $1 (0 for a display that is not ours).
server_ticks() { if [ -n "$1" ]; then awk '{print $14 + $15}' "/proc/$1/stat"; else echo 0; fi; }
# The 90th percentile of numbers, one a line (the smallest at or above 90 % of them).
p90_of() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "-"; exit }
    k = int(0.9 * NR + 0.999999); if (k < 1) k = 1; print v[k] }'
}

# The cup ceremony at full screen, on the display of the moment: the first challenge's clicks
# played as a demonstration up to its tenth catch, then the catch and the ceremony that follows
# it, until the work area is drawn again. The demonstration takes a shot (a file) at the tenth
# catch's click: its frames are those shown from the file's time on; sets full_KEY_cup_*. A
# second shot after the ceremony is compared with the same script's run without a display: a
# demonstration that went astray (a catch missed) is said, and its figures are not given.
ceremony_frames() {
  local key="$1" script="$work/cup.script" shots="$work/cup-shots-$key" i
  # A folder of its own at each size: the shots of the size before would end this run's wait at
  # once (its ceremony not yet played) and give its start's frames as the ceremony's.
  rm -rf "$shots"
  mkdir -p "$shots"
  # The lines up to the tenth catch's click; the wait after it outlasts the ceremony.
  { head -n 477 "$repo/docs/teachers/certificate.script"; echo "shot tenth_catch"
    echo "wait 15000"; echo "shot after_cup"; } >"$script"
  mkdir -p "$shots/headless"
  "$program" --headless --no-settings --script "$script" --out "$shots/headless" >/dev/null
  start "cup-$key" "$program" --fullscreen --no-settings --demo "$script" --out "$shots"
  local cup_log="$log"
  for i in $(seq 400); do
    [ -f "$shots/after_cup.png" ] && break
    sleep 1
  done
  sleep 0.5
  stop
  local caught_at=9e99
  if [ -f "$shots/tenth_catch.png" ] &&
    cmp -s "$shots/after_cup.png" "$shots/headless/after_cup.png"; then
    caught_at="$(stat -c %.Y "$shots/tenth_catch.png")"
  else
    echo "window_bench: at $key the demonstration did not end as the same script without a" \
      "display does (a catch missed): no cup ceremony figures" >&2
  fi
  # Each frame's time (its frame line) and how long showing it took (the shown line before it).
  awk -v from="$caught_at" '
      /^wakuwaku-trace shown / { ms = $3 }
      /^wakuwaku-trace frame / && $3 >= from { print ms }' "$cup_log" >"$work/cup.txt"
  printf -v "full_${key}_cup_frames" '%s' "$(wc -l <"$work/cup.txt")"
  printf -v "full_${key}_cup_median" '%s' "$(median_of <"$work/cup.txt")"
  printf -v "full_${key}_cup_p90" '%s' "$(p90_of <"$work/cup.txt")"
  printf -v "full_${key}_cup_max" '%s' "$(sort -n "$work/cup.txt" | tail -n 1)"
}

# Full screen at full speed: at each size of FULLSCREEN_SIZES a virtual X server of that size
# (no window manager), the program started with --fullscreen, then grid toggles (a large part of
# the screen redrawn), clicks on △ of a (the curve and the value), form changes (most of the
# screen) and pointer moves. Each frame's time is the program's own measure of scaling the changed
# tiles and showing them (the X server's copy included); beside it the CPU of the program and of
# the X server over the whole sequence.
fullscreen_frames() {
  local size="$1" server="" number log_x="$work/xvfb-$1.log"
  local saved_display="$DISPLAY"
  if [ -z "${WAKUWAKU_BENCH_DISPLAY:-}" ]; then
    exec 4< <(exec Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp 2>"$log_x")
    server=$!
    read -r number <&4
    export DISPLAY=":$number"
  fi
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  start "full-$size" "$program" --fullscreen
  sleep 2
  local width="${size%x*}" height="${size#*x}"
  # The screen's place in full screen, as the window lays it out (whole factor while it fills
  # 90 % of the fitting size).
  read -r fs_scale fs_x fs_y < <(awk -v w="$width" -v h="$height" 'BEGIN {
    fit = w / 640 < h / 400 ? w / 640 : h / 400; s = fit; whole = int(fit)
    if (whole >= 0.9 * fit) s = whole
    sw = int(640 * s + 0.5); sh = int(400 * s + 0.5)
    printf "%.6f %d %d\n", s, int((w - sw) / 2), int((h - sh) / 2) }')
  at() { awk -v s="$fs_scale" -v ox="$fs_x" -v oy="$fs_y" -v x="$1" -v y="$2" \
    'BEGIN { printf "%d %d", ox + (x + 0.5) * s, oy + (y + 0.5) * s }'; }
  local lines before_p before_x after_p after_x started_at ended_at i
  lines="$(wc -l <"$log")"
  before_p="$(cpu_ticks)"
  before_x="$(server_ticks "$server")"
  started_at="$(now)"
  click_at() {
    # shellcheck disable=SC2046
    xdotool mousemove $(at "$1" "$2") sleep 0.3 mousedown 1 sleep 0.08 mouseup 1 sleep 0.6
  }
  for i in $(seq "${FULLSCREEN_ROUNDS:-6}"); do
    click_at 580 312   # 方眼 on
    click_at 580 312   # 方眼 off
    click_at 550 56    # a △
    click_at 520 56    # a ▽
    click_at 460 372   # 型変更
    click_at 460 372   # 型変更 back
    local n moves=()
    for n in $(seq 20); do
      # shellcheck disable=SC2207
      moves+=(mousemove $(at $((100 + n * 12)) $((150 + n * 5))) sleep 0.05)
    done
    xdotool "${moves[@]}"
  done
  ended_at="$(now)"
  after_p="$(cpu_ticks)"
  after_x="$(server_ticks "$server")"
  local seconds
  seconds="$(awk -v a="$started_at" -v b="$ended_at" 'BEGIN { printf "%.3f", b - a }')"
  tail -n +"$((lines + 1))" "$log" | awk '/^wakuwaku-trace shown / { print $3 }' >"$work/shown.txt"
  # Large frames: a quarter of the screen or more changed.
  tail -n +"$((lines + 1))" "$log" |
    awk -v scaling="$work/large_scaling.txt" \
      '/^wakuwaku-trace shown / && $4 >= 64000 { print $3; print $5 >scaling }' >"$work/large.txt"
  local key="${size/x/_}"
  printf -v "full_${key}_large" '%s' "$(wc -l <"$work/large.txt")"
  printf -v "full_${key}_large_median" '%s' "$(median_of <"$work/large.txt")"
  printf -v "full_${key}_large_max" '%s' "$(sort -n "$work/large.txt" | tail -n 1)"
  printf -v "full_${key}_large_p90" '%s' "$(p90_of <"$work/large.txt")"
  printf -v "full_${key}_scaling_median" '%s' "$(median_of <"$work/large_scaling.txt")"
  printf -v "full_${key}_scaling_max" '%s' "$(sort -n "$work/large_scaling.txt" | tail -n 1)"
  printf -v "full_${key}_scaling_p90" '%s' "$(p90_of <"$work/large_scaling.txt")"
  printf -v "full_${key}_frames" '%s' "$(wc -l <"$work/shown.txt")"
  printf -v "full_${key}_median" '%s' "$(median_of <"$work/shown.txt")"
  printf -v "full_${key}_max" '%s' "$(sort -n "$work/shown.txt" | tail -n 1)"
  printf -v "full_${key}_p90" '%s' "$(p90_of <"$work/shown.txt")"
  # Entering full screen: the window's new surface drawn whole and shown (the largest time from
  # the start, which takes the surface of the display's size).
  printf -v "full_${key}_entering" '%s' "$(awk '/^wakuwaku-trace redrawn / { print $3 }' "$log" |
    sort -n | tail -n 1)"
  printf -v "full_${key}_cpu" '%s' "$(percent $((after_p - before_p)) "$seconds")"
  printf -v "full_${key}_xcpu" '%s' "$(percent $((after_x - before_x)) "$seconds")"
  stop
  [ "${FULLSCREEN_CEREMONY:-1}" = 1 ] && ceremony_frames "$key"
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    exec 4<&-
  fi
  export DISPLAY="$saved_display"
}

if [ "${FULLSCREEN_ONLY:-0}" != 1 ]; then
  measure_starts
  measure baseline "$baseline"
  measure program "$program"
  measure renderer "$baseline" --renderer
fi
full_sizes="${FULLSCREEN_SIZES:-1920x1080 3840x2160}"
if [ -n "${WAKUWAKU_BENCH_DISPLAY:-}" ]; then
  eval "$(xdotool getdisplaygeometry --shell)"  # WIDTH, HEIGHT
  full_sizes="${WIDTH}x${HEIGHT}"
fi
for size in $full_sizes; do fullscreen_frames "$size"; done

print_fullscreen() {
  local size key
  printf '%-36s %10s %10s %10s %10s %10s   %s\n' "full screen (frames)" "median ms" "p90 ms" \
    "max ms" "CPU %" "X CPU %" "target"
  for size in $full_sizes; do
    key="${size/x/_}"
    local f="full_${key}_frames" m="full_${key}_median" x="full_${key}_max" c="full_${key}_cpu"
    local p="full_${key}_p90" xc="full_${key}_xcpu"
    local lf="full_${key}_large" lm="full_${key}_large_median" lx="full_${key}_large_max"
    local lp="full_${key}_large_p90"
    printf '%-36s %10s %10s %10s %10s %10s   %s\n' "$size, every frame (${!f})" "${!m}" "${!p}" \
      "${!x}" "${!c}" "${!xc}" "<= 4 median, <= 12 max"
    local sm="full_${key}_scaling_median" sx="full_${key}_scaling_max" sp="full_${key}_scaling_p90"
    printf '%-36s %10s %10s %10s\n' "$size, large frames (${!lf})" "${!lm}" "${!lp}" "${!lx}"
    printf '%-36s %10s %10s %10s\n' "$size, their scaling alone" "${!sm}" "${!sp}" "${!sx}"
    local en="full_${key}_entering"
    printf '%-36s %10s %10s %10s\n' "$size, entering (whole window)" "" "" "${!en:--}"
    if [ "${FULLSCREEN_CEREMONY:-1}" = 1 ]; then
      local cf="full_${key}_cup_frames" cm="full_${key}_cup_median" cp="full_${key}_cup_p90"
      local cx="full_${key}_cup_max"
      printf '%-36s %10s %10s %10s\n' "$size, 10th catch + cup (${!cf})" "${!cm}" "${!cp}" "${!cx}"
    fi
  done
  echo "(load average after the full-screen runs: $(load_average))"
}
if [ "${FULLSCREEN_ONLY:-0}" = 1 ]; then
  print_fullscreen
  exit 0
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
row() { printf '%-38s %20s %20s %20s   %s\n' "$@"; }
echo "Starts, in turn, ${start_rounds} each, median (min-max); load average after: $starts_load"
row "figure" "program" "bare SDL2 surface" "bare SDL2 renderer" "target"
row "start -> first frame at X (ms)" "$program_start_spread" "$baseline_start_spread" \
  "$renderer_start_spread" "<= 1.2x surface (ratio $(ratio "$program_start" "$baseline_start"))"
row "  ratio to the renderer window" "$(ratio "$program_start" "$renderer_start")" "" "" ""
row "peak RSS once settled (MB)" "$program_start_rss" "$baseline_start_rss" "$renderer_start_rss" \
  "<= 1.5x surface (ratio $(ratio "$program_start_rss_median" "$baseline_start_rss_median"))"
row "threads once settled" "$program_start_threads" "$baseline_start_threads" \
  "$renderer_start_threads" ""
echo
echo "One run each (load average after it: program $program_load, surface $baseline_load," \
  "renderer $renderer_load)"
row "figure" "program" "bare SDL2 surface" "bare SDL2 renderer" "target"
row "peak RSS over the run (MB)" "$program_rss" "$baseline_rss" "$renderer_rss" \
  "<= 1.5x surface (ratio $(ratio "$program_rss" "$baseline_rss"))"
row "most threads" "$program_threads" "$baseline_threads" "$renderer_threads" "<= 4"
row "idle CPU (% of a core, ${idle_seconds} s)" "$program_idle" "$baseline_idle" "$renderer_idle" \
  "<= 0.5"
row "pointer moving 20/s (% of a core)" "$program_move" "$baseline_move" "$renderer_move" "<= 3"
row "click -> frame (ms, $program_clicks)" "$program_click_median" "$baseline_click_median" \
  "$renderer_click_median" "<= 16.7 max"
row "click -> frame, max (ms)" "$program_click_max" "$baseline_click_max" "$renderer_click_max" \
  "<= 16.7"
row "quit click -> exit (ms)" "$program_quit" "$baseline_quit" "$renderer_quit" "< 100"
row "close button -> exit (ms)" "$program_close" "$baseline_close" "$renderer_close" ""
echo
print_fullscreen
