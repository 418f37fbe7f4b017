#!/usr/bin/env bash
# Installation: `cmake --install` into a temporary prefix puts exactly the expected files in
# place (program, 39 pictures, launcher, icon in every size, manual page, copyright and
# changelog), the launcher passes desktop-file-validate, the installed program finds its pictures
# from any folder, and the Debian package made by CPack from a release build holds the same
# files with the right dependencies and passes lintian without an error or a warning.
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
"$source_dir/scripts/ensure-packages.sh" lintian desktop-file-utils
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
app=wakuwaku-parabola
icon_sizes=(16 32 48 64 128 256 512)

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

# Every file, and nothing else.
expected="$work/expected"
{
  echo "bin/$app"
  echo "share/applications/$app.desktop"
  echo "share/doc/$app/changelog.gz"
  echo "share/doc/$app/copyright"
  echo "share/man/man6/$app.6.gz"
  for size in "${icon_sizes[@]}"; do echo "share/icons/hicolor/${size}x${size}/apps/$app.png"; done
  for source in "$source_dir"/assets/pictures/*.txt; do
    echo "share/$app/$(basename "$source" .txt).GRA"
  done
} | sort >"$expected"
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/installed"
diff -u "$expected" "$work/installed" || fail "installed files differ from the expected list"
[ "$(grep -c '\.GRA$' "$expected")" -eq 39 ] || fail "expected 39 pictures"
[ -x "$prefix/bin/$app" ] || fail "bin/$app is not executable"

# The pictures are the build's own.
for picture in "$build"/data/*.GRA; do
  cmp "$picture" "$prefix/share/$app/$(basename "$picture")" || fail "$(basename "$picture") differs"
done

# Icons: PNG, RGBA, square, of the size their folder names.
png_word() { od -An -tu1 -j"$2" -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}'; }
for size in "${icon_sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ "$(od -An -c -j1 -N3 "$icon" | tr -d ' ')" = "PNG" ] || fail "$icon is not a PNG"
  [ "$(png_word "$icon" 16)" -eq "$size" ] || fail "$icon is not $size pixels wide"
  [ "$(png_word "$icon" 20)" -eq "$size" ] || fail "$icon is not $size pixels high"
  [ "$(od -An -tu1 -j25 -N1 "$icon" | tr -d ' ')" -eq 6 ] || fail "$icon is not RGBA"
done

# The launcher.
desktop="$prefix/share/applications/$app.desktop"
command -v desktop-file-validate >/dev/null ||
  fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 || {
  cat "$work/validate.log"
  fail "desktop-file-validate rejects the launcher"
}
[ ! -s "$work/validate.log" ] || {
  cat "$work/validate.log"
  fail "desktop-file-validate has remarks on the launcher"
}
for line in "Name=Wakuwaku Parabola" "Name[ja]=わくわく放物線" "Categories=Education;Math;" \
  "Exec=$app" "Icon=$app"; do
  grep -qxF "$line" "$desktop" || fail "launcher lacks the line $line"
done
grep -q '^Comment=' "$desktop" && grep -q '^Comment\[ja\]=' "$desktop" ||
  fail "launcher lacks a Comment in English and Japanese"

# The installed program: version, help, and a session from an unrelated folder, whose screens
# equal the build tree's.
"$prefix/bin/$app" --version | grep -q "^$app .* [0-9]" || fail "--version"
"$prefix/bin/$app" --help >"$work/help.txt"
for word in usage --headless 挑戦 型変更 終了 緑; do
  grep -qF -- "$word" "$work/help.txt" || fail "--help does not mention $word"
done
session="$source_dir/docs/sessions/challenge.script"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/$app" --headless \
  --script "$session" --out "$work/installed_out")
(cd "$build" && ASAN_OPTIONS=detect_leaks=0 "$build/$app" --headless --script "$session" \
  --out "$work/build_out")
for shot in "$work"/build_out/*.png; do
  cmp "$shot" "$work/installed_out/$(basename "$shot")" || fail "installed program draws differently"
done

# The manual page: section 6, made from --help, with the program's Japanese name.
man_page="$prefix/share/man/man6/$app.6.gz"
zcat "$man_page" | grep -q '^\.TH WAKUWAKU-PARABOLA "6"' || fail "the manual page is not in section 6"
zcat "$man_page" | grep -qF 'わくわく放物線' || fail "the manual page lacks the Japanese name"
zcat "$man_page" | grep -qF -- '\-\-record' || fail "the manual page lacks the options of --help"

# The Debian package, from a release build of its own beside this build (kept for the next run).
if command -v dpkg-deb >/dev/null; then
  release="$build/package-release"
  cmake -S "$source_dir" -B "$release" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$work/release.log" 2>&1 || {
    cat "$work/release.log"
    fail "configuring the release build"
  }
  cmake --build "$release" -j4 --target wakuwaku-parabola wakuwaku_pictures wakuwaku_icons \
    wakuwaku_docs >>"$work/release.log" 2>&1 || {
    cat "$work/release.log"
    fail "the release build"
  }
  (cd "$work" && cpack -G DEB --config "$release/CPackConfig.cmake" -B "$work/package" \
    >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    fail "cpack"
  }
  deb="$(ls "$work"/package/*.deb)"
  depends="$(dpkg-deb -f "$deb" Depends)"
  for dependency in libsdl2-2.0-0 libx11-6 libpng16-16; do
    grep -qw "$dependency" <<<"$depends" || fail "package does not depend on $dependency"
  done
  [ "$(dpkg-deb -f "$deb" Package)" = "$app" ] || fail "package name"
  maintainer="$(sed -n 's/^set(WAKUWAKU_MAINTAINER "\(.*\)"$/\1/p' "$source_dir/CMakeLists.txt")"
  [ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "maintainer: $(dpkg-deb -f "$deb" Maintainer)"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort >"$work/packaged"
  diff -u "$expected" "$work/packaged" || fail "packaged files differ from the expected list"
  dpkg-deb -x "$deb" "$work/unpacked"
  "$work/unpacked/usr/bin/$app" --version >/dev/null || fail "packaged program does not start"
  # lintian: no error and no warning (information and pedantic remarks are shown, not counted).
  lintian --tag-display-limit 0 --info --display-info "$deb" >"$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  if grep -qE '^(E|W): ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi
fi
echo "install and package: all files present and valid"
