#!/usr/bin/env bash
# clean-install.sh DEB ROOT: installs the package on a clean Debian root as a user would, with
# apt-get resolving its dependencies from the archive; plays scenarios with the installed
# program; checks that the desktop entry and the sheet file type are registered; removes and
# purges the package and checks that nothing of it is left. ROOT is changed: give it a copy.
# When ROOT does not exist it is made with debootstrap (minbase, the host's release and
# mirror). Needs the superuser (chroot, mounts) and the archive; exits 77 when either is missing.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
deb=$(realpath "${1:?usage: clean-install.sh DEB ROOT}")
root=${2:?usage: clean-install.sh DEB ROOT}
scenarios=(main_keys sheet_list captions_main)

[ "$(id -u)" -eq 0 ] || { echo "skipped: chroot and mounts need the superuser"; exit 77; }
if [ ! -x "$root/usr/bin/apt-get" ]; then
  command -v debootstrap >/dev/null || { echo "skipped: no debootstrap (scripts/install-deps.sh packaging)"; exit 77; }
  . /etc/os-release
  mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null)
  echo "--- debootstrap $VERSION_CODENAME into $root"
  debootstrap --variant=minbase "$VERSION_CODENAME" "$root" "${mirror:-http://deb.debian.org/debian}" \
    >"$root.debootstrap.log" 2>&1 ||
    { echo "skipped: debootstrap failed (no archive?): $(tail -n1 "$root.debootstrap.log")"; exit 77; }
  cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null && rm -f "$root/etc/apt/sources.list"
fi
root=$(cd "$root" && pwd)

unmount() { for m in dev proc; do mountpoint -q "$root/$m" && umount "$root/$m"; done; }
trap unmount EXIT
mount -t proc proc "$root/proc" && mount --bind /dev "$root/dev" || exit 1
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "--- apt-get update"
# (apt's complaint that it cannot log to a terminal in the chroot is left out)
in_root apt-get update -qq 2>&1 | grep -v 'Can not write log'
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "skipped: the archive cannot be reached"; exit 77; }
# A desktop has these; their triggers register desktop entries and file types.
in_root apt-get install -y -qq --no-install-recommends desktop-file-utils shared-mime-info 2>&1 >/dev/null |
  grep -v -e 'Can not write log' -e 'delaying package configuration'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "installing desktop-file-utils and shared-mime-info"
in_root dpkg-query -W veltox 2>/dev/null && { echo "FAIL: veltox is already installed in $root"; exit 1; }

echo "--- apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get install -y "/tmp/$(basename "$deb")" >"$root/tmp/install.log" 2>&1 ||
  { cat "$root/tmp/install.log"; echo "FAIL: apt-get install"; exit 1; }
grep -E "^[0-9]+ upgraded" "$root/tmp/install.log"
echo "$(grep -c '^Setting up' "$root/tmp/install.log") packages set up; veltox $(in_root dpkg-query -W -f='${Version} ${Status}' veltox)"

echo "--- scenarios with the installed program"
for name in "${scenarios[@]}"; do
  mkdir -p "$root/tmp/scenario/$name"
  cp "$repo/tests/scenarios/$name.vxs" "$root/tmp/scenario/"
  [ -d "$repo/tests/scenarios/$name.data" ] && cp -r "$repo/tests/scenarios/$name.data/." "$root/tmp/scenario/$name/"
  in_root env QT_QPA_PLATFORM=offscreen veltox --script "/tmp/scenario/$name.vxs" \
    --data-dir "/tmp/scenario/$name" >"$root/tmp/scenario/$name.actual" 2>"$root/tmp/scenario/$name.err"
  rc=$?
  if diff -u "$repo/tests/scenarios/$name.out" "$root/tmp/scenario/$name.actual" && [ $rc -eq 0 ]; then
    echo "ok   $name ($(wc -l <"$root/tmp/scenario/$name.actual") lines as expected)"
  else
    cat "$root/tmp/scenario/$name.err"; fail "scenario $name (exit $rc)"
  fi
done

echo "--- registration"
grep -x 'application/x-veltox-sheet=org.example.veltox.desktop;' "$root/usr/share/applications/mimeinfo.cache" ||
  fail "the desktop entry is not registered for the sheet files"
grep -x '50:application/x-veltox-sheet:\*.cld' "$root/usr/share/mime/globs2" ||
  fail "*.cld is not a registered file type"
[ -f "$root/usr/share/mime/application/x-veltox-sheet.xml" ] || fail "no x-veltox-sheet.xml in the type database"
for page in man/man1/veltox.1.gz man/ru/man1/veltox.1.gz; do
  gzip -t "$root/usr/share/$page" || fail "no manual page $page"
done

echo "--- apt-get remove veltox, then purge"
files=$(in_root dpkg-query -L veltox | sort)
in_root apt-get remove -y -qq veltox 2>&1 | grep -v 'Can not write log'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "apt-get remove"
# apt-get purge no longer finds a package that came from a file once it is removed.
in_root dpkg --purge veltox || fail "dpkg --purge"
in_root dpkg-query -W -f='${Status}\n' veltox 2>/dev/null | grep -q . && fail "dpkg still knows veltox"
left=0
while read -r f; do
  [ -e "$root$f" ] || continue
  # A folder another package owns (the hicolor theme's) or still holds files of others stays.
  if [ -d "$root$f" ] && { in_root dpkg-query -S "$f" >/dev/null 2>&1 || [ -n "$(ls -A "$root$f")" ]; }; then
    continue
  fi
  echo "left: $f"; left=1
done <<<"$files"
[ $left -eq 0 ] || fail "files of the package are left"
grep -rl -e veltox -e x-veltox-sheet "$root/usr/share/applications" "$root/usr/share/mime" \
  "$root/var/lib/dpkg/info" 2>/dev/null && fail "the registrations above still name the package"
[ $failures -eq 0 ] && echo "nothing of the package is left"

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "the package installs, works and goes cleanly on a clean root"
