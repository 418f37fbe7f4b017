#!/usr/bin/env bash
# The README's pictures are what their scripted sessions make today: each script is run without
# a display and every picture it writes must show the same pixels as the one in docs/ (compared
# decoded, so that another PNG encoder does not fail it).
set -euo pipefail
executable="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for pair in "docs/teachers/lesson.script docs/teachers" \
  "docs/teachers/certificate.script docs/teachers" \
  "docs/walkthrough/form_registration_move.script docs" \
  "docs/clear_colours/clear_colours.script docs/clear_colours --colours clear"; do
  read -r script folder options <<<"$pair"
  out="$work/$(basename "$script" .script)"
  # shellcheck disable=SC2086 # the options are words of their own
  (cd "$source_dir" && ASAN_OPTIONS=detect_leaks=0 "$executable" --headless ${options:-} \
    --script "$script" --out "$out")
  for shot in "$out"/*.png; do
    golden="$source_dir/$folder/$(basename "$shot")"
    differing="$(compare -metric AE "$shot" "$golden" null: 2>&1 || true)"
    if [ "$differing" != "0" ]; then
      echo "FAIL: $folder/$(basename "$shot") differs from what $script makes now" \
        "($differing pixels)" >&2
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "README pictures match their scripts"
exit "$status"
