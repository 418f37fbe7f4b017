#!/usr/bin/env bash
# Installation: `cmake --install` into a temporary prefix puts exactly the expected files in
# place (program, 39 pictures, launcher, icon in every size, manual pages in English and
# Japanese, copyright and changelog), the launcher passes desktop-file-validate, the installed
# program finds its own pictures from any folder (also one holding a damaged picture file), and
# the Debian package (scripts/build-deb.sh) holds the same files with the dependencies
# dpkg-shlibdeps computes, passes lintian without an error or a warning, and comes out byte for
# byte the same from a second build in another folder.
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
"$source_dir/scripts/ensure-packages.sh" lintian desktop-file-utils dpkg-dev man-db appstream
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
app=wakuwaku-parabola
icon_sizes=(16 32 48 64 128 256 512)
appstream_id="$(sed -n 's/^WAKUWAKU_APPSTREAM_ID:STRING=//p' "$build/CMakeCache.txt")"
[ -n "$appstream_id" ] || fail "no AppStream id in the build's cache"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

# Every file, and nothing else.
expected="$work/expected"
{
  echo "bin/$app"
  echo "share/applications/$app.desktop"
  echo "share/doc/$app/changelog.gz"
  echo "share/doc/$app/copyright"
  echo "share/man/man1/$app.1.gz"
  echo "share/man/ja/man1/$app.1.gz"
  echo "share/metainfo/$appstream_id.metainfo.xml"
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

# The software centre's entry: valid to the last pedantic remark, in both languages, with the
# launcher's id and the README's pictures.
metainfo="$prefix/share/metainfo/$appstream_id.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 || {
  cat "$work/appstream.log"
  fail "appstreamcli validate rejects the metainfo file"
}
if grep -qE '^ *[EWIP]: ' "$work/appstream.log"; then
  cat "$work/appstream.log"
  fail "appstreamcli has remarks on the metainfo file"
fi
for line in "<name xml:lang=\"ja\">わくわく放物線</name>" "<name>Wakuwaku Parabola</name>" \
  "<launchable type=\"desktop-id\">$app.desktop</launchable>" "<content_rating type=\"oars-1.1\"/>" \
  "/docs/screen.png</image>" "/docs/challenge.png</image>" "<summary xml:lang=\"ja\">"; do
  grep -qF -- "$line" "$metainfo" || fail "the metainfo file lacks $line"
done

# The installed program: version, help, and a session from an unrelated folder, whose screens
# equal the build tree's.
"$prefix/bin/$app" --version | grep -q "^$app .* [0-9]" || fail "--version"
"$prefix/bin/$app" --help >"$work/help.txt"
for word in usage --headless 挑戦 型変更 終了 緑; do
  grep -qF -- "$word" "$work/help.txt" || fail "--help does not mention $word"
done
# Every key the README lists.
for key in F1 " T " " D " " M " "+ and -" F12 "Print Screen" F11 Alt+Enter Tab Shift+Enter \
  Escape+Space arrows; do
  grep -qF -- "$key" "$work/help.txt" || fail "--help does not name the key $key"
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
# A stray damaged picture where a launcher starts the program does not stand in for its own.
mkdir "$work/stray"
for picture in "$build"/data/*.GRA; do printf 'not a picture' >"$work/stray/$(basename "$picture")"; done
(cd "$work/stray" && ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/$app" --headless \
  --script "$session" --out "$work/stray_out") || fail "the installed program reads a stray picture"
for shot in "$work"/build_out/*.png; do
  cmp "$shot" "$work/stray_out/$(basename "$shot")" || fail "a stray picture changes the screens"
done

# The manual pages: section 1, in English and Japanese, the date the commit's, every option of
# --help and the sections a reader looks for.
options="$(grep -oE '^  --[a-z-]+' "$work/help.txt" | tr -d ' ' | sort -u)"
[ "$(wc -l <<<"$options")" -ge 10 ] || fail "fewer options in --help than expected: $options"
for page in "$prefix/share/man/man1/$app.1.gz" "$prefix/share/man/ja/man1/$app.1.gz"; do
  zcat "$page" | grep -q '^\.TH WAKUWAKU-PARABOLA 1 ' || fail "$page is not in section 1"
  rendered="$work/$(basename "$(dirname "$(dirname "$page")")").txt"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$rendered" 2>"$work/man.log" ||
    fail "man -l $page"
  [ ! -s "$work/man.log" ] || {
    cat "$work/man.log"
    fail "man has warnings on $page"
  }
  for option in $options; do
    grep -qF -- "$option" "$rendered" || fail "$page lacks the option $option"
  done
  for variable in わくわく放物線 WAKUWAKU_PICTURES_DIR F12 F11 Escape+Space; do
    grep -qF -- "$variable" "$rendered" || fail "$page lacks $variable"
  done
done
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS"; do
  grep -qx "$heading" "$work/man.txt" || fail "the English manual page lacks $heading"
done
for heading in 名前 書式 説明 オプション キー ファイル 環境変数 終了ステータス; do
  grep -qx "$heading" "$work/ja.txt" || fail "the Japanese manual page lacks $heading"
done
if commit_time="$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null)"; then
  commit_date="$(date -u -d "@${SOURCE_DATE_EPOCH:-$commit_time}" +%F)"
  grep -qF "$commit_date" "$work/man.txt" || fail "the manual page's date is not $commit_date"
fi

# The Debian package, made twice in two folders beside this build (kept for the next run).
if command -v dpkg-deb >/dev/null; then
  deb="$("$source_dir/scripts/build-deb.sh" "$build/package-release" "$work/package")" ||
    fail "scripts/build-deb.sh"
  second="$("$source_dir/scripts/build-deb.sh" "$build/package-release-again" "$work/package-again")" ||
    fail "scripts/build-deb.sh (second build)"
  cmp "$deb" "$second" || fail "two builds of one commit make different packages"
  depends="$(dpkg-deb -f "$deb" Depends)"
  for dependency in libsdl2-2.0-0 libx11-6 libpng16-16 libc6 libstdc++6; do
    grep -qw "$dependency" <<<"$depends" || fail "package does not depend on $dependency: $depends"
  done
  grep -qE 'libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "the dependencies have no versions: $depends"
  [ "$(dpkg-deb -f "$deb" Package)" = "$app" ] || fail "package name"
  maintainer="$(sed -n 's/^set(WAKUWAKU_MAINTAINER "\(.*\)"$/\1/p' "$source_dir/CMakeLists.txt")"
  [ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "maintainer: $(dpkg-deb -f "$deb" Maintainer)"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort >"$work/packaged"
  diff -u "$expected" "$work/packaged" || fail "packaged files differ from the expected list"
  dpkg-deb -x "$deb" "$work/unpacked"
  "$work/unpacked/usr/bin/$app" --version >/dev/null || fail "packaged program does not start"
  # The data folder compiled into the packaged program is the one the package installs: without
  # the pictures beside it, the program says where it looked.
  rm -rf "$work/unpacked/usr/share/$app"
  mkdir "$work/empty"
  (cd "$work/empty" && "$work/unpacked/usr/bin/$app" --headless --script "$session" \
    --out "$work/empty" 2>"$work/no_pictures.log") && fail "the program ran without its pictures"
  grep -qF "/usr/share/$app" "$work/no_pictures.log" || {
    cat "$work/no_pictures.log"
    fail "the packaged program does not look in /usr/share/$app"
  }
  if grep -qF "/usr/local" "$work/no_pictures.log"; then fail "the packaged program looks in /usr/local"; fi
  # lintian: no error and no warning (information and pedantic remarks are shown, not counted).
  lintian --tag-display-limit 0 --info --display-info "$deb" >"$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  if grep -qE '^(E|W): ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi
fi
echo "install and package: all files present and valid"
