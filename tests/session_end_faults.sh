#!/usr/bin/env bash
# Ends of a scripted session that a process can see, tried as processes: SIGTERM, SIGINT and
# SIGHUP in the middle of a long session end it with 128 + the signal's number and a line saying
# it was interrupted, with every dump written whole and no temporary file left; `key f12` as the
# last line saves the screen; --help and --version into a full device fail with status 1; and
# under a file-size limit (ulimit -f) a dump or F12 beyond it is named with its reason, fails the
# run with status 1 (not the signal SIGXFSZ) and leaves nothing cut.
#
# usage: session_end_faults.sh EXECUTABLE
set -euo pipefail
# Job control: the programs started in the background keep the default handling of SIGINT (a
# plain script would start them with it ignored).
set -m
executable="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A session of 1200 dumps, each a millisecond of virtual time after the last.
for i in $(seq 1200); do printf 'wait 1\ntext d%04d\n' "$i"; done >"$work/long.script"

for signal in TERM:15 INT:2 HUP:1; do
  name="${signal%%:*}"
  number="${signal##*:}"
  out="$work/out_$name"
  mkdir "$out"
  "$executable" --headless --script "$work/long.script" --out "$out" >"$work/$name.log" 2>&1 &
  program=$!
  # The session has begun writing its dumps.
  for _ in $(seq 200); do
    [ -n "$(ls -A "$out")" ] && break
    sleep 0.05
  done
  kill -s "$name" "$program"
  status=0
  wait "$program" || status=$?
  written="$(ls "$out" | wc -l)"
  [ "$status" -eq $((128 + number)) ] || fail "$name: status $status, not $((128 + number))"
  grep -q "interrupted by SIG$name" "$work/$name.log" ||
    fail "$name: no line saying the session was interrupted: $(cat "$work/$name.log")"
  [ -z "$(ls -A "$out" | grep '^\.' || true)" ] || fail "$name: a temporary file is left"
  for dump in "$out"/*.txt; do
    [ "$(grep -c '' "$dump")" -eq 25 ] || fail "$name: $dump is cut"
  done
  echo "$name: status $status after $written of 1200 dumps; $(head -n 1 "$work/$name.log")"
done

# F12 as the script's last line.
mkdir "$work/f12"
printf 'wait 100\nkey f12\n' >"$work/f12.script"
"$executable" --headless --script "$work/f12.script" --out "$work/f12" >"$work/f12.log" 2>&1 ||
  fail "key f12 last: status $?: $(cat "$work/f12.log")"
[ "$(ls "$work/f12" | grep -c '\.png$')" -eq 2 ] ||
  fail "key f12 last: saved $(ls "$work/f12" | tr '\n' ' ')"
echo "key f12 as the last line: $(ls "$work/f12" | tr '\n' ' ')"

# --help and --version into a device that takes nothing.
for option in --help --version; do
  status=0
  "$executable" "$option" >/dev/full 2>"$work/full.log" || status=$?
  [ "$status" -eq 1 ] || fail "$option > /dev/full: status $status, not 1"
  grep -q "No space left on device" "$work/full.log" ||
    fail "$option > /dev/full: no reason given: $(cat "$work/full.log")"
  echo "$option > /dev/full: status $status, $(cat "$work/full.log")"
done

# Under a file-size limit of 4 KB: a picture (larger) and F12 fail, a text dump (smaller) is
# written.
for dump in "shot d" "key f12"; do
  out="$work/limit_${dump% *}"
  mkdir "$out"
  printf 'click 550 56\nwait 300\ntext small\n%s\nwait 100\n' "$dump" >"$work/limit.script"
  status=0
  (ulimit -f 4 && exec "$executable" --headless --script "$work/limit.script" --out "$out") \
    >"$work/limit.log" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "ulimit, $dump: status $status, not 1"
  grep -q "File too large" "$work/limit.log" ||
    fail "ulimit, $dump: the reason is not named: $(cat "$work/limit.log")"
  [ "$(ls -A "$out")" = "small.txt" ] || fail "ulimit, $dump: left $(ls -A "$out" | tr '\n' ' ')"
  echo "ulimit -f 4, $dump: status $status, $(head -n 1 "$work/limit.log")"
done

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "every end a process can see is said, and leaves only whole files"
