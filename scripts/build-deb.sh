#!/usr/bin/env bash
# Makes the Debian package: a release build for the prefix /usr (the data folder compiled into the
# program is the one the package installs), without the tests, then `cpack -G DEB`. The files'
# times and the manual pages' date are the commit's (SOURCE_DATE_EPOCH, unless given), so that
# two runs on one commit make the same package, byte for byte. Prints the package's path.
#   scripts/build-deb.sh [BUILD_DIR] [OUTPUT_DIR]   (defaults: build/package, build/package/deb)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/package}"
out="${2:-$build/deb}"
scripts/ensure-packages.sh dpkg-dev >&2
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || echo 0)"
fi
export SOURCE_DATE_EPOCH
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
quiet() { "$@" >>"$log" 2>&1 || { cat "$log" >&2; echo "package build failed: $*" >&2; exit 1; }; }
source_dir="$PWD"
build_abs="$(mkdir -p "$build" && cd "$build" && pwd)"
# The build's own folders are not written into the program: the same bytes from any folder.
maps="-ffile-prefix-map=$source_dir=. -ffile-prefix-map=$build_abs=."
quiet cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  "-DCMAKE_C_FLAGS=$maps" "-DCMAKE_CXX_FLAGS=$maps"
quiet cmake --build "$build" -j"$(nproc)"
mkdir -p "$out"
out_abs="$(cd "$out" && pwd)"
rm -f "$out_abs"/*.deb
# Installed files keep the build's times; the package's entries take SOURCE_DATE_EPOCH.
(cd "$build_abs" && quiet cpack -G DEB --config "$build_abs/CPackConfig.cmake" -B "$out_abs/cpack")
deb="$(ls "$out_abs"/cpack/*.deb)"
mv "$deb" "$out_abs/"
rm -rf "$out_abs/cpack"
echo "$out_abs/$(basename "$deb")"
