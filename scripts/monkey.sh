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
awk '/^monkey: seeds/ { print; ev += $6; se += $8; ch += $12; rt += $16; fa += $19 }
     END { printf "total: %d events, %d sessions, %d checks, %d run-time errors, %d checker failures\n", ev, se, ch, rt, fa }' \
  "$logs"/job-*.log | sed 's/,$//'
reports=$(grep -l -E 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$logs"/job-*.log | wc -l)
hangs=$(grep -l 'monkey: hang' "$logs"/job-*.log | wc -l)
echo "sanitizer reports: $reports processes; hangs: $hangs"
[ "$reports" -eq 0 ] && [ "$hangs" -eq 0 ] || status=1
[ "$status" -eq 0 ] || echo "monkey: findings, see $logs"
exit "$status"
