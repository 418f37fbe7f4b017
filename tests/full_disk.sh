#!/usr/bin/env bash
# Outputs where they cannot be written: on a full disk, an almost full one and a read-only one.
# Every dump of a scripted session (shot, text, colours, state, sound and the F12 key) that
# cannot be written is named with the system's reason, ends the session with status 1 and leaves
# no file behind, neither a cut one nor a temporary one. A recording of the window onto a disk
# that fills up is said at once on the terminal and in the window's title, the window goes on,
# ends with a non-zero status, and the recording keeps whole lines and replays.
# The small disks are tmpfs folders in a mount namespace of its own, so this needs root (as ./test
# runs on CI); skipped (exit 77) where that is not possible. The window part needs Xvfb and
# xdotool (skipped without them). WAKUWAKU_TEST_DISPLAY names a display to use.
#
# usage: full_disk.sh EXECUTABLE
set -euo pipefail
if [ -z "${WAKUWAKU_OWN_MOUNTS:-}" ]; then
  if [ "$(id -u)" -ne 0 ] || ! unshare -m --propagation private true 2>/dev/null; then
    echo "needs root and a mount namespace of its own: skipped"
    exit 77
  fi
  WAKUWAKU_OWN_MOUNTS=1 exec unshare -m --propagation private "$0" "$@"
fi
executable="$1"
source "$(dirname "$0")/window_start.sh"
window_test_workspace
mounts=()
cleanup() {
  local m
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  window_test_cleanup
}
trap cleanup EXIT
# small_disk NAME SIZE [OPTIONS]: a tmpfs of SIZE at $work/NAME.
small_disk() {
  mkdir -p "$work/$1"
  mount -t tmpfs -o "size=$2${3:+,$3}" tmpfs "$work/$1"
  mounts+=("$work/$1")
}
# fill FOLDER [KB]: fills the disk of FOLDER, or leaves about KB kilobytes free.
fill() {
  dd if=/dev/zero of="$1/filler" bs=1k 2>/dev/null || true
  if [ -n "${2:-}" ]; then truncate -s "-$2k" "$1/filler"; fi
}
export ASAN_OPTIONS=detect_leaks=0
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect_failure NAME OUT REASON DUMP: a session that ends with DUMP into folder OUT must end with
# status 1, name OUT/.. and REASON on the terminal, and leave OUT as it was (empty).
expect_failure() {
  local name="$1" out="$2" reason="$3" dump="$4"
  printf 'clock 10:00:00.000\nclick 550 56\nwait 300\n%s\nwait 100\n' "$dump" >"$work/$name.script"
  local status=0
  "$executable" --headless --script "$work/$name.script" --out "$out" >"$work/$name.log" 2>&1 ||
    status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status, not 1"
  grep -q "$out/.*: $reason" "$work/$name.log" ||
    fail "$name: no message naming the file and \"$reason\": $(cat "$work/$name.log")"
  local left
  left="$(ls -A "$out")"
  [ -z "$left" ] || fail "$name: left $left in $out"
  echo "$name: $(head -n 1 "$work/$name.log")"
}

small_disk full 256k
fill "$work/full"
mkdir "$work/full/out"
small_disk nearly 256k
mkdir "$work/nearly/out"
fill "$work/nearly" 8
small_disk readonly 64k ro
for dump in "shot d" "text d" "colours d" "state d" "sound d" "key f12"; do
  word="${dump% *}"
  expect_failure "full_$word" "$work/full/out" "No space left on device" "$dump"
  expect_failure "readonly_$word" "$work/readonly" "Read-only file system" "$dump"
done
for dump in "shot d" "key f12"; do
  expect_failure "nearly_full_${dump% *}" "$work/nearly/out" "No space left on device" "$dump"
done

# The recording of the window onto a disk that fills up while the pupil works.
if command -v xdotool >/dev/null && { [ -n "${WAKUWAKU_TEST_DISPLAY:-}" ] || command -v Xvfb >/dev/null; }; then
  open_display "$work/xvfb.log"
  export SDL_AUDIODRIVER=dummy
  small_disk recording 64k
  recording="$work/recording/lesson.script"
  if start_window "$work/window.log" --record "$recording"; then
    sleep 1
    xdotool mousemove --window "$window" 300 300 click 1
    sleep 0.5
    fill "$work/recording"
    message="cannot write the recording $recording: No space left on device"
    # Pointer moves in bursts until the recording has more than its buffer to write (on a busy
    # machine the program reads fewer moves a burst, so the count of bursts is not fixed; at most
    # about a minute of them).
    for burst in $(seq 600); do
      moves=()
      for i in $(seq 100); do
        moves+=(mousemove --window "$window" $((100 + (i * 7 + burst) % 400)) $((100 + i % 200)))
      done
      xdotool "${moves[@]}"
      sleep 0.05
      if [ "$burst" -ge 20 ] && grep -qF "$message" "$work/window.log"; then break; fi
    done
    sleep 1
    grep -qF "$message" "$work/window.log" || fail "recording: not said on the terminal: $(cat "$work/window.log")"
    # The title says it in the program's language, naming the file.
    title="$(xdotool getwindowname "$window")"
    [[ "$title" == *"記録を書き込めません: lesson.script"* ]] ||
      fail "recording: the title says \"$title\""
    [[ "$title" != *"cannot write"* ]] || fail "recording: the title is in English: \"$title\""
    kill -0 "$program" 2>/dev/null || fail "recording: the window ended"
    kill -TERM "$program"
    status=0
    wait "$program" || status=$?
    program=""
    [ "$status" -ne 0 ] || fail "recording: ended with status 0"
    rm -f "$work/recording/filler"
    [ -s "$recording" ] || fail "recording: nothing kept"
    [ "$(tail -c 1 "$recording" | od -An -c | tr -d ' ')" = '\n' ] || fail "recording: cut in a line"
    "$executable" --headless --script "$recording" --out "$work/replay" >"$work/replay.log" 2>&1 ||
      fail "recording: the replay fails: $(cat "$work/replay.log")"
    echo "recording: $(grep -c '' "$recording") whole lines kept; the window said: $message"
  else
    fail "the window did not appear: $(cat "$work/window.log")"
  fi
else
  echo "xdotool or Xvfb not installed: the recording's part skipped"
fi
[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "every output that cannot be written is named, fails the run and leaves nothing cut"
