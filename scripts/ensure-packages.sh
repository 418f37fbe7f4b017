#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# As root it runs apt-get; otherwise it prints the exact command to run and stops.
# Everything it prints goes to standard error: callers such as the web build print a path on
# standard output that their own callers read.
set -euo pipefail
exec 1>&2

# What the program's build needs; callers add what they need beyond it (./test: GoogleTest).
packages=(build-essential cmake pkg-config libsdl2-dev libx11-dev libpng-dev libfreetype-dev
          xfonts-shinonome xfonts-unifont "$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Another install on this machine may hold the package lock for a while; wait for it.
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are missing: ${missing[*]}"
  echo "Install them with:"
  echo "  sudo apt-get install ${missing[*]}"
  exit 1
fi
