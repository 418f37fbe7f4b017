# What the window tests share (sourced; needs $executable and xdotool): their work folder and
# clean-up, the tools they need, the virtual display and starting the program's window.

# window_test_workspace: a fresh folder in `work`, and a trap that, however the test ends, ends
# the program (`program`) and the virtual display (`xvfb`) it started and removes the folder.
window_test_workspace() {
  work="$(mktemp -d)"
  # The window keeps its settings: in the test's own folder, never the user's.
  export XDG_CONFIG_HOME="$work/config"
  xvfb=""
  program=""
  trap window_test_cleanup EXIT
}
window_test_cleanup() {
  if [ -n "$program" ]; then kill -KILL "$program" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}

# require_tools TOOL...: exits 77 (skipped) naming the first tool that is not installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool not installed: skipped"; exit 77; }
  done
}
#
# start_window LOG [ARGUMENTS...]: starts "$executable" with ARGUMENTS in the background (in the
# caller's environment), output to LOG, and waits for its window; sets `program` and `window`.
# A program that finds no display (a virtual X server on a busy machine may refuse a connection
# for a moment) is started again, up to three times. Returns 1 when no window appears.
start_window() {
  local log="$1"
  shift
  local attempt
  for attempt in 1 2 3; do
    "$executable" "$@" >"$log" 2>&1 &
    program=$!
    window=""
    for _ in $(seq 300); do
      window="$(xdotool search --pid "$program" 2>/dev/null | head -n 1 || true)"
      [ -n "$window" ] && return 0
      kill -0 "$program" 2>/dev/null || break
      # Said, but still there: the error's message box waits for a click that never comes.
      grep -q "no display available" "$log" && break
      sleep 0.1
    done
    kill -KILL "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    program=""
    # A killed attempt cannot remove the temporary file of a recording it had begun.
    local i next
    for ((i = 1; i < $#; ++i)); do
      next=$((i + 1))
      if [ "${!i}" = --record ]; then
        rm -f "$(dirname "${!next}")/.$(basename "${!next}")".??????
      fi
    done
    grep -q "no display available" "$log" || return 1
    echo "attempt $attempt found no display; trying again"
    sleep 1
  done
  return 1
}

# start_settled_window LOG [ARGUMENTS...]: start_window, then two seconds for the window to
# settle; ends the test (printing LOG) when no window appears.
start_settled_window() {
  start_window "$@" || { echo "the window did not appear"; cat "$1"; exit 1; }
  sleep 2
}

# stop_window: ends the program that start_window started and waits for it.
stop_window() {
  kill -TERM "$program"
  wait "$program" || true
  program=""
}

# open_display LOG: the display of the window tests. WAKUWAKU_TEST_DISPLAY names one to use;
# otherwise a new Xvfb picks a free display number itself and writes it to a pipe (its output
# goes to LOG, its process id to `xvfb`, for the caller to end), 1280 x 1024 or the size in
# WAKUWAKU_TEST_SCREEN (e.g. 3840x2160). Exits 77 (skipped) without Xvfb.
open_display() {
  if [ -n "${WAKUWAKU_TEST_DISPLAY:-}" ]; then
    export DISPLAY="$WAKUWAKU_TEST_DISPLAY"
    return
  fi
  command -v Xvfb >/dev/null || { echo "Xvfb not installed: skipped"; exit 77; }
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 "${WAKUWAKU_TEST_SCREEN:-1280x1024}x24" -nolisten tcp \
    2>"$1")
  xvfb=$!
  local number
  read -r number <&3
  export DISPLAY=":$number"
}
