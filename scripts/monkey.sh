#!/usr/bin/env bash
# The monkey pupil's long run: seeded random sessions under the address and undefined-behaviour
# sanitizers, in several processes side by side, each from its own range of seeds.
#
# usage: scripts/monkey.sh [EVENTS] [JOBS]   (default 1000000 events over nproc processes)
# Builds build/monkey (optimised, with the sanitizers) and prints one line per process and the
# totals: events, sessions, checks, run-time errors, checker failures, sanitizer reports and
# hangs (a session that runs for more than two minutes). Exits non-zero on any finding.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
events="${1:-1000000}"
jobs="${2:-$(nproc)}"
build="$repo/build/monkey"
scripts/ensure-packages.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAKUWAKU_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target wakuwaku_tests
per_job=$(( (events + jobs - 1) / jobs ))
logs="$build/monkey-logs"
mkdir -p "$logs"
pids=()
for k in $(seq 1 "$jobs"); do
  WAKUWAKU_MONKEY_EVENTS="$per_job" WAKUWAKU_MONKEY_SEED=$(( k * 1000000 )) \
    "$build/wakuwaku_tests" --gtest_filter='Monkey.*' >"$logs/job-$k.log" 2>&1 &
  pids+=($!)
done
status=0
for k in $(seq 1 "$jobs"); do
  if ! wait "${pids[$((k - 1))]}"; then status=1; fi
done
# "monkey: seeds from S: E events, N sessions, Q quits, C checks, H challenges started,
#  R run-time errors, F failures"
awk '/^monkey: seeds/ { print; ev += $5; se += $7; qu += $9; ch += $11; cs += $13; rt += $16; fa += $19 }
     END { printf "total: %d events, %d sessions, %d quits, %d checks, %d challenges started, %d run-time errors, %d checker failures\n", ev, se, qu, ch, cs, rt, fa }' \
  "$logs"/job-*.log
grep -h '^seed ' "$logs"/job-*.log | head -n 20 || true
reports=$( (grep -l -E 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$logs"/job-*.log || true) | wc -l)
hangs=$( (grep -l 'monkey: hang' "$logs"/job-*.log || true) | wc -l)
echo "sanitizer reports: $reports processes; hangs: $hangs"
[ "$reports" -eq 0 ] && [ "$hangs" -eq 0 ] || status=1
[ "$status" -eq 0 ] || echo "monkey: findings, see $logs"
exit "$status"
