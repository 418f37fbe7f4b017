#!/usr/bin/env bash
# Writes the page's inflater: fflate's zlib inflate (npm, the version pinned in
# web/inflater/package-lock.json), bundled alone by esbuild into one small script, followed by
# our glue web/inflate.js. Installs the pinned packages again only when the lock file changed.
#   web/make_inflater.sh OUT.js
set -euo pipefail
out="$1"
here="$(cd "$(dirname "$0")" && pwd)"
folder="$here/inflater"
command -v npm >/dev/null || "$here/../scripts/ensure-packages.sh" nodejs npm
stamp="$folder/node_modules/.installed-lock.json"
if ! cmp -s "$folder/package-lock.json" "$stamp" 2>/dev/null; then
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$folder/package-lock.json" "$stamp"
fi
bundle="$(mktemp)"
trap 'rm -f "$bundle"' EXIT
"$folder/node_modules/.bin/esbuild" "$folder/entry.mjs" --bundle --minify --format=iife \
  --global-name=wakuwakuFflate --platform=browser --target=es2017 --legal-comments=none \
  --log-level=warning >"$bundle"
{
  echo "// fflate $(node -p "require('$folder/node_modules/fflate/package.json').version") (MIT licence, see the page's notice): its zlib inflate alone."
  cat "$bundle"
  cat "$here/inflate.js"
} >"$out.tmp"
mv "$out.tmp" "$out"
