#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers) in
# build/fuzz and runs each one on a copy of its seed corpus.
#
# usage: fuzz/run.sh [SECONDS] [TARGET...]
#   SECONDS  how long each target runs (default 30); targets run side by side
#   TARGET   picture, music, script, number_picture, start_words (default: all five)
# The build folder is build/fuzz (FUZZ_BUILD=DIR picks another, for a long run beside a short
# one). Findings are written to DIR/findings/TARGET/ and make the script fail; the corpus that
# grew during the run stays in DIR/corpus/TARGET/ and the log in DIR/fuzz_TARGET.log.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(picture music script number_picture start_words)

scripts/ensure-packages.sh clang libclang-rt-14-dev
build="${FUZZ_BUILD:-$repo/build/fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWAKUWAKU_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/work/$t"
  cp -n "$repo/fuzz/corpus/$t/"* "$build/corpus/$t/"
  # Each target runs in a folder of its own (the picture loader looks in the current folder).
  (cd "$build/work/$t" &&
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" \
      >"$build/fuzz_$t.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$t.log" | grep -o '[0-9]*$' || true)"
    echo "fuzz $t: ${seconds} s, ${runs:-?} executions, no finding"
  else
    echo "fuzz $t: FINDING (see $build/fuzz_$t.log and $build/findings/$t/)"
    tail -n 40 "$build/fuzz_$t.log"
    status=1
  fi
done
exit "$status"
