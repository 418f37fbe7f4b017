#!/usr/bin/env bash
# Every effect of the sound catalogue through the real audio path (player, SDL sink, device
# thread), captured with SDL's `disk` audio driver and measured against its nominal length.
#
# usage: bench/audio_effects.sh [BUILD_DIR]   (default: build/release, as ./run builds it)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build/release}"
if [ ! -x "$build/audio_effects" ]; then
  echo "audio_effects: no $build/audio_effects (build it first: cmake --build $build)" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.f32" "$build/audio_effects"
