#!/usr/bin/env bash
# check-package.sh BUILD_DIR WORK_DIR: builds the Debian package from BUILD_DIR into WORK_DIR
# and checks it with Debian's own tools: lintian (no errors), desktop-file-validate,
# appstreamcli, update-mime-database; the file list and control fields; and that the scalable
# icons show the pictures the program draws. The tools come with scripts/install-deps.sh
# (the "packaging" set), so a missing one is a failure, not a skip.
set -uo pipefail
build=$(cd "$1" && pwd)
work=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli \
            update-mime-database rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh packaging)"; exit 1; }
done

rm -rf "$work" && mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/veltox_*_amd64.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no veltox_*_amd64.deb"; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Every file the package promises, at its place, with a program and plain files.
list=$(dpkg-deb -c "$deb")
expected=(
  "-rwxr-xr-x ./usr/bin/veltox"
  "-rw-r--r-- ./usr/share/veltox/help/index.html"
  "-rw-r--r-- ./usr/share/applications/org.example.veltox.desktop"
  "-rw-r--r-- ./usr/share/metainfo/org.example.veltox.metainfo.xml"
  "-rw-r--r-- ./usr/share/mime/packages/veltox-sheet.xml"
  "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/veltox.svg"
  "-rw-r--r-- ./usr/share/icons/hicolor/scalable/mimetypes/application-x-veltox-sheet.svg"
  "-rw-r--r-- ./usr/share/man/man1/veltox.1.gz"
  "-rw-r--r-- ./usr/share/man/ru/man1/veltox.1.gz"
  "-rw-r--r-- ./usr/share/doc/veltox/copyright"
  "-rw-r--r-- ./usr/share/doc/veltox/changelog.Debian.gz"
)
for side in 16 32 48 64 128 256; do
  expected+=("-rw-r--r-- ./usr/share/icons/hicolor/${side}x${side}/apps/veltox.png"
             "-rw-r--r-- ./usr/share/icons/hicolor/${side}x${side}/mimetypes/application-x-veltox-sheet.png")
done
for entry in "${expected[@]}"; do
  mode=${entry%% *} path=${entry#* }
  awk -v m="$mode" -v p="$path" '$1 == m && $2 == "root/root" && $NF == p { found = 1 } END { exit !found }' \
    <<<"$list" || fail "the package lacks $path ($mode root/root)"
done
# Nothing outside /usr, nothing owned by the builder.
awk '$NF !~ /^\.\/(usr\/.*)?$/ || $2 != "root/root" { print "FAIL: stray entry: " $0; bad = 1 } END { exit bad }' \
  <<<"$list" || failures=$((failures + 1))

# The control fields that shlibdeps and the build settings fill in.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = veltox ] || fail "Package: $(field Package)"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
[ "$(field Recommends)" = "fonts-wine, qt6-translations-l10n" ] || fail "Recommends: $(field Recommends)"
depends=", $(field Depends),"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ $depends == *", $lib ("* || $depends == *", $lib,"* ]] || fail "Depends lacks $lib: $(field Depends)"
done
# The program loads no network library: a later start reaches the first one without it.
if [[ $depends == *libqt6network6* ]]; then fail "Depends names libqt6network6: $(field Depends)"; fi
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
field Description | grep -q "calculator" || fail "no English description"
field Description | grep -q "калькулятор" || fail "no Russian description"

root=$work/root
dpkg-deb -x "$deb" "$root"
echo "--- desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/org.example.veltox.desktop" ||
  fail "desktop-file-validate"
echo "--- appstreamcli validate --no-net"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.veltox.metainfo.xml" ||
  fail "appstreamcli validate"
# The type database built from the package's file alone: *.cld is a sheet, with its icon.
XDG_DATA_DIRS=$root/usr/share update-mime-database "$root/usr/share/mime" || fail "update-mime-database"
grep -q ':application/x-veltox-sheet:\*\.cld$' "$root/usr/share/mime/globs2" ||
  fail "*.cld is not application/x-veltox-sheet"
grep -q '^application/x-veltox-sheet:application-x-veltox-sheet$' "$root/usr/share/mime/icons" ||
  fail "the sheet type has no icon of its own"

# The scalable icons, rendered, against the pictures the program draws.
for pair in apps/veltox:program mimetypes/application-x-veltox-sheet:sheet; do
  svg=$root/usr/share/icons/hicolor/scalable/${pair%%:*}.svg
  rsvg-convert -w 256 -h 256 "$svg" -o "$work/$(basename "$svg").png" || fail "rsvg-convert $svg"
  QT_QPA_PLATFORM=offscreen "$build/veltox_icon_pngs" --compare "$work/$(basename "$svg").png" \
    "${pair##*:}" 2>/dev/null || fail "$(basename "$svg") is not the drawn ${pair##*:} picture"
done

echo "--- lintian"
# Errors fail; the warnings left are listed in the README.
lintian --fail-on error "$deb" 2>&1 |
  grep -v "running with root privileges"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors"

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "the package passes every check"
