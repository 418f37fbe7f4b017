#!/usr/bin/env bash
# Writes the teacher's page, installing qrcode-generator at the version pinned in
# web/teacher/package-lock.json (again only when the lock file changed).
#   web/teacher/make_teacher.sh OUT.html PAGE_TEXTS.js
set -euo pipefail
out="$1"
texts="$2"
here="$(cd "$(dirname "$0")" && pwd)"
command -v npm >/dev/null || "$here/../../scripts/ensure-packages.sh" nodejs npm
stamp="$here/node_modules/.installed-lock.json"
if ! cmp -s "$here/package-lock.json" "$stamp" 2>/dev/null; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$here/package-lock.json" "$stamp"
fi
python3 "$here/make_teacher.py" "$out" "$here/teacher.html" "$texts" \
  "$here/node_modules/qrcode-generator/dist/qrcode.js"
