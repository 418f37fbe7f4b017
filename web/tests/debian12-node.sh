#!/usr/bin/env bash
# Runs a command with Debian 12's own Node.js (the package nodejs of bookworm, 18.20) first on
# PATH, where the machine has another one installed: the page tests are to pass on a stock
# Debian 12. The packages are downloaded with apt-get into a throwaway folder (kept under
# build/, not installed), and Debian's node, which loads some of its modules from
# /usr/share/nodejs, sees them there through a mount of its own (a mount namespace, as root).
# Prints why and runs the command with the machine's node where that cannot be done.
#   web/tests/debian12-node.sh COMMAND [ARGUMENTS...]
set -euo pipefail
root_dir="$(cd "$(dirname "$0")/../.." && pwd)"
place="$root_dir/build/debian12-node"
machine_node() {
  echo "$*; the page tests run with the machine's node $(node --version)" >&2
  exec "$@"
}
if [ "$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null)" = 18 ]; then exec "$@"; fi
[ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null && command -v apt-cache >/dev/null ||
  machine_node "Debian 12's Node.js needs root and unshare here"
version="$(apt-cache madison nodejs | awk '$3 ~ /deb12/ {print $3; exit}')"
[ -n "$version" ] || machine_node "Debian 12's nodejs is not in this machine's package lists"
if [ ! -x "$place/root/usr/bin/node" ] || [ "$(cat "$place/version" 2>/dev/null)" != "$version" ]; then
  rm -rf "$place"
  mkdir -p "$place/debs"
  # The node of bookworm and the modules it loads from /usr/share/nodejs.
  (cd "$place/debs" && apt-get download -q "nodejs=$version" "libnode108=$version" \
    node-cjs-module-lexer node-undici node-busboy node-acorn >/dev/null 2>"$place/download.log") ||
    {
      cat "$place/download.log" >&2
      machine_node "Debian 12's nodejs could not be downloaded"
    }
  for deb in "$place"/debs/*.deb; do dpkg-deb -x "$deb" "$place/root"; done
  mkdir -p "$place/bin"
  cat >"$place/bin/node" <<WRAPPER
#!/bin/sh
LD_LIBRARY_PATH="$place/root/usr/lib/x86_64-linux-gnu" exec "$place/root/usr/bin/node" "\$@"
WRAPPER
  chmod +x "$place/bin/node"
  echo "$version" >"$place/version"
fi
# /usr/share/nodejs as the machine has it, with bookworm's modules of node added.
rm -rf "$place/share"
mkdir -p "$place/share"
[ -d /usr/share/nodejs ] && cp -a /usr/share/nodejs/. "$place/share/"
cp -a "$place/root/usr/share/nodejs/." "$place/share/"
mkdir -p /usr/share/nodejs
export WAKUWAKU_DEBIAN12_NODE="$place"
exec unshare --mount --propagation private sh -c \
  'mount --bind "$WAKUWAKU_DEBIAN12_NODE/share" /usr/share/nodejs &&
   PATH="$WAKUWAKU_DEBIAN12_NODE/bin:$PATH" &&
   echo "with Debian 12'"'"'s Node.js $(node --version)" >&2 && exec "$@"' sh "$@"
