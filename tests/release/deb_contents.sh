#!/usr/bin/env bash
# The Debian package holds the program, its desktop entry, AppStream data,
# icons (bitmaps and the scalable one), manual page, copyright and
# changelog, and nothing else; it is version 1.0.0.0 and depends on Qt 6
# Widgets, Qt's Chinese texts and a CJK font; lintian finds no error and no
# warning in it, appstreamcli validates its metadata, man renders its manual
# page without a warning, and its SVG icon draws what the 32 x 32 bitmap shows.
set -euo pipefail
deb=$(ls "$1"/corvane_*.deb)
version=$2
id=org.corvane.Corvane
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$root"
expected="./usr/bin/corvane
./usr/share/applications/$id.desktop
./usr/share/metainfo/$id.metainfo.xml
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/man1/corvane.1.gz
./usr/share/doc/corvane/copyright
./usr/share/doc/corvane/changelog.gz
./usr/share/mime/packages/$id.xml
./usr/share/kio/servicemenus/$id.desktop
./usr/share/nemo/actions/$id.nemo_action
./usr/share/nautilus-python/extensions/corvane.py"
for size in 16 24 32 48 64 128 256; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
files=$(cd "$root" && find . -type f | sort)
[ "$files" = "$(sort <<<"$expected")" ] || fail "the package holds: $files"
[ -x "$root/usr/bin/corvane" ] || fail "the program is not executable"

entry=$root/usr/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Name=Corvane' "$entry" || fail "no Name=Corvane"
grep -qx "Icon=$id" "$entry" || fail "the icon is not named by the id"
grep -qx 'Exec=corvane %F' "$entry" || fail "Exec does not pass every file it is opened with to one process"
grep -q '^Comment\[zh_CN\]=.*MD5' "$entry" || fail "no Chinese comment"
grep -qx "X-Corvane-Version=$version" "$entry" || fail "desktop entry version"
for key in 'TryExec=corvane' 'StartupNotify=true' "StartupWMClass=$id"; do
  grep -qx "$key" "$entry" || fail "the desktop entry lacks $key"
done
# It claims no type: one it claimed would open with it by default.
! grep -q '^MimeType=' "$entry" || fail "the desktop entry claims types: $(grep '^MimeType=' "$entry")"
! grep -q '^NoDisplay=true' "$entry" || fail "the desktop entry is hidden from Open With"
/usr/bin/python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$root/usr/share/mime/packages/$id.xml" ||
  fail "the MIME type of checksum lists is no XML"
for size in 16 24 32 48 64 128 256; do
  identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -qx "${size}x${size}" ||
    fail "icon ${size}x${size} has another size"
done

# The scalable icon is vector shapes (a path, no pixels traced), the same
# figure as the 32 x 32 bitmap (which differs only by its soft edge), and at
# 256 x 256 what the largest bitmap shows.
svg=$root/usr/share/icons/hicolor/scalable/apps/$id.svg
grep -q '<path d=' "$svg" && ! grep -q 'height="1"' "$svg" || fail "the SVG is not drawn as vector shapes"
rsvg-convert -w 32 -h 32 "$svg" -o "$root/svg-32.png"
differing=$(compare -metric AE -fuzz 30% "$root/svg-32.png" "$root/usr/share/icons/hicolor/32x32/apps/$id.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the SVG at 32 x 32 differs from the bitmap in $differing pixels"
rsvg-convert -w 256 -h 256 "$svg" -o "$root/svg-256.png"
differing=$(compare -metric AE -fuzz 10% "$root/svg-256.png" "$root/usr/share/icons/hicolor/256x256/apps/$id.png" null: 2>&1 || true)
[ "$differing" -lt 655 ] || fail "the SVG at 256 x 256 differs from the bitmap in $differing pixels"

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects the metadata"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata names another desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/corvane.1.gz" 2>&1 >"$root/man.txt")
[ -z "$warnings" ] || fail "man warns: $warnings"
for part in 'corvane \[FILE\.\.\.\]' '--help' '--version' 'MD5SUMS' 'EXIT STATUS'; do
  grep -q -- "$part" "$root/man.txt" || fail "the manual page lacks $part"
done

# Not even an informational tag: hardened, stripped of .comment, and so on.
lint=$(lintian -I "$deb" 2>&1 | grep -v 'running with root privileges' || true)
! grep -qE '^[EWI]: ' <<<"$lint" || fail "lintian: $lint"

[ "$(dpkg-deb -f "$deb" Package)" = corvane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
dpkg-deb -f "$deb" Maintainer | grep -qv 'localhost' || fail "the maintainer's address is on localhost"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "no extended description"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libssl3 qt6-qpa-plugins qt6-translations-l10n fonts-wqy-microhei; do
  grep -q "$dependency" <<<"$depends" || fail "no dependency on $dependency: $depends"
done
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || fail "qt6-wayland is not recommended"
echo "ok: lintian -I finds nothing; appstreamcli, man and the SVG agree: $depends"
