#!/usr/bin/env bash
# Plays the real program on a small tmpfs of its own through every kind of file it writes:
# first with room, then on the disk filled to the last page, then with little room left. A file
# that cannot be written whole keeps its old bytes, no temporary file stays behind, and every
# failure is told (each NAME.vxs here is played and what it printed compared with NAME.out).
# Usage: full-disk.sh VELTOX SCRIPTS WORKDIR
# Ends with 77, which ctest counts as skipped, where this process may not mount a tmpfs.
set -euo pipefail
veltox=$1 scripts=$2 work=$3
disk=$work/disk
kinds="settings.ini Default.vxcl AutoSave.cld ASMemory.vxm work.cld sheet.txt"

skip() {
  echo "skipped: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "mounting a tmpfs needs the superuser"
# A run killed before its clean-up may have left its disk mounted.
if mountpoint -q "$disk"; then umount "$disk" || umount -l "$disk"; fi
rm -rf "$work"
mkdir -p "$disk" "$work/old"
if ! refused=$(mount -t tmpfs -o size=256k,mode=0755 veltox-full-disk "$disk" 2>&1); then
  skip "mounting a tmpfs was refused here: $refused"
fi
trap 'umount "$disk" 2>/dev/null || umount -l "$disk"' EXIT
trap 'exit 1' HUP INT TERM
page=$(stat -f -c %S "$disk")
failed=0

fail() {
  echo "FAIL $*"
  failed=1
}

# play NAME [FIRST]: plays FIRST's lines, then NAME.vxs, against the disk (one program at a
# time: a second one on the folder would be refused); compares what it printed with NAME.out.
play() {
  local name=$1 rc=0
  { [ -z "${2:-}" ] || cat "$2"; cat "$scripts/$name.vxs"; } >"$work/$name.vxs"
  timeout 120 "$veltox" --script "$work/$name.vxs" --data-dir "$disk" \
    >"$work/$name.actual" 2>"$work/$name.stderr" || rc=$?
  if [ "$rc" -ne 0 ]; then
    fail "$name: exit $rc"
    cat "$work/$name.stderr"
  fi
  diff -u "$scripts/$name.out" "$work/$name.actual" || fail "$name: printed otherwise"
}

# fill PAGES: writes a filler file until the disk is full, then frees PAGES pages of it.
fill() {
  dd if=/dev/zero of="$disk/filler" bs="$page" status=none 2>/dev/null || true
  truncate -s "-$(($1 * page))" "$disk/filler"
  [ "$(free_bytes)" -eq $(($1 * page)) ] || fail "filled: $(free_bytes) bytes free, not $1 pages"
}

free_bytes() { echo $(($(stat -f -c '%a * %S' "$disk"))); }

# Only the program's files and the filler: no temporary file, no lock left.
only_the_files() {
  local left
  left=$(cd "$disk" && LC_ALL=C ls -A | tr '\n' ' ')
  [ "$left" = "ASMemory.vxm Archive AutoSave.cld Default.vxcl filler settings.ini sheet.txt work.cld " ] ||
    fail "$1: the disk holds $left"
  left=$(cd "$disk/Archive" && LC_ALL=C ls -A | grep -v '^[0-9_-]*\.cld$' | tr '\n' ' ' || true)
  [ -z "$left" ] || fail "$1: the archive holds $left"
}

# The sheets archived so far, one line each: name and checksum.
archived() { (cd "$disk/Archive" && LC_ALL=C cksum -- * 2>/dev/null || true); }

# kept STAGE FILE...: each still holds the bytes it held before the disk ran full.
kept() {
  local stage=$1 f
  shift
  for f in "$@"; do
    if cmp -s "$work/old/$f" "$disk/$f"; then
      echo "$stage: $f kept"
    else
      fail "$stage: $f changed"
    fi
  done
}

# written STAGE FILE...: each fitted and was written anew.
written() {
  local stage=$1 f
  shift
  for f in "$@"; do
    if cmp -s "$work/old/$f" "$disk/$f"; then
      fail "$stage: $f not written"
    else
      echo "$stage: $f written"
    fi
  done
}

# A chain of 300 expressions: a sheet, an autosave and a text each larger than the room left
# below.
{
  for d in 1 2 3 4 5 6 7 8 9; do echo "click b$d"; done
  for _ in $(seq 300); do
    echo "click sbplus"
    for d in 9 8 7 6 5 4 3 2 1; do echo "click b$d"; done
    echo "click sbravn"
  done
} >"$work/sheet.vxs"

play first "$work/sheet.vxs"
for f in $kinds; do
  [ -s "$disk/$f" ] || fail "first: no $f written"
done
for f in AutoSave.cld work.cld sheet.txt; do
  [ "$(stat -c %s "$disk/$f")" -gt $((2 * page)) ] || fail "first: $f is too small"
done
find "$disk" -maxdepth 1 -type f -exec cp {} "$work/old/" \;
# The exit kept the sheet on screen among the past sheets.
[ "$(archived | wc -l)" -eq 1 ] || fail "first: the archive holds $(archived | wc -l) sheets"
archived >"$work/old/archive.sums"

fill 0
play no-room
kept no-room $kinds
only_the_files no-room
# The exit could not archive the grown sheet: the archive holds what it held.
archived | cmp -s - "$work/old/archive.sums" || fail "no-room: the archive changed"

# The running program's lock file takes one page; a small file fits in the other.
fill 2
play little-room
kept little-room AutoSave.cld work.cld sheet.txt
written little-room settings.ini Default.vxcl ASMemory.vxm
only_the_files little-room
archived | cmp -s - "$work/old/archive.sums" || fail "little-room: the archive changed"
[ "$(free_bytes)" -eq $((2 * page)) ] || fail "little-room: $(free_bytes) bytes free, not two pages"

rm "$disk/filler"
play read-back
# With room again, the clear kept the autosave's sheet (its memory as the autosave holds it).
[ "$(archived | wc -l)" -eq 2 ] || fail "read-back: the archive holds $(archived | wc -l) sheets"
exit "$failed"
