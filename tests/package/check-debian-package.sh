#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check-debian-package.sh <build folder> <version>
# Packs the finished build with CPack into a temporary folder, unpacks the .deb into a throwaway root and
# runs the installed program there with --version; lintian must report no errors or warnings.
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(echo "$work"/out/quillmere_"$version"_*.deb)
[ -f "$deb" ] || { echo "no package in $work/out"; ls -R "$work/out"; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for needed in libsecret-1-0 libqt6svg6 libqt6gui6 libqt6network6 libqt6keychain1; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done
# Every icon is an SVG: the package that holds Qt's SVG plugins on this release (libqt6svg6 on Debian 12,
# qt6-svg-plugins on Debian 13) must come with it.
for plugin in imageformats/libqsvg.so iconengines/libqsvgicon.so; do
  owner=$(dpkg-query -S "*/qt6/plugins/$plugin" 2>/dev/null | sed -n '1s/[:,].*//p')
  [ -n "$owner" ] || fail "no installed package holds Qt's $plugin"
  grep -qE "(^|, )$owner( |,|$)" <<<"$depends" || fail "Depends lacks $owner, which holds $plugin"
done
duplicates=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sort | uniq -d | tr '\n' ' ')
[ -z "$duplicates" ] || fail "Depends names a package twice: $duplicates"
[ "$(dpkg-deb --field "$deb" Section)" = net ] || fail "Section is not net"
# The project has no web site, bug tracker or mail address of its own: the package must not name one.
[ -z "$(dpkg-deb --field "$deb" Homepage)" ] || fail "the package names a homepage"

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/quillmere \
  usr/share/applications/org.quillmere.Quillmere.desktop \
  usr/share/metainfo/org.quillmere.Quillmere.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/org.quillmere.Quillmere.svg \
  usr/share/icons/hicolor/16x16/apps/org.quillmere.Quillmere.png \
  usr/share/icons/hicolor/256x256/apps/org.quillmere.Quillmere.png \
  usr/share/doc/quillmere/Acknowledgments.html \
  usr/share/doc/quillmere/copyright \
  usr/share/doc/quillmere/changelog.gz \
  usr/share/man/man1/quillmere.1.gz \
  usr/share/bash-completion/completions/quillmere; do
  [ -f "$root/$file" ] || fail "$file is not in the package"
done
# A PNG's width and height are the two big-endian words after its 16-byte signature and chunk header.
size=$(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/48x48/apps/org.quillmere.Quillmere.png" | tr -s ' ')
[ "$size" = " 0 0 0 48 0 0 0 48" ] || fail "the 48 px icon is not 48 x 48 px:$size"

# The installed program answers without a display (xcb would abort if it tried to open one).
output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/quillmere" --version)
[[ "$output" =~ ^Quillmere\ ${version//./\\.}\ \(build\ [^\)]+\)$ ]] || fail "--version printed: $output"
echo "$output"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/quillmere" --no-such-option 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown option exited with $status, not 2"

"$(dirname "$0")/validate-desktop-files.sh" "$root/usr/share/applications/org.quillmere.Quillmere.desktop" \
  "$root/usr/share/metainfo/org.quillmere.Quillmere.metainfo.xml"

if command -v lintian >/dev/null; then
  # Errors and warnings fail the test; informational tags are shown for the record. lintian repeats the
  # AppStream validation above without its one allowance (no homepage, which AppStream 1.0 warns about), so on
  # 1.0 its summary of that validation is left to the run above, which reports every other finding.
  suppressed=()
  version=$(appstreamcli --version | awk '/AppStream version/ {print $3}')
  [ "${version%%.*}" -lt 1 ] || suppressed=(--suppress-tags appstream-metadata-validation-failed)
  lintian --fail-on error,warning --tag-display-limit 0 "${suppressed[@]}" "$deb" ||
    fail "lintian reports errors or warnings"
else
  echo "lintian is not installed: package not linted"
fi
