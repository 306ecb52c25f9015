#!/usr/bin/env bash
# make test-windows-installer: the Windows installer under Wine, in a Wine prefix of its own.
#   0. the installer carries the program's icon and Russian version information;
#   1. a silent install (/S) puts every file of the package, the uninstaller, the Start-menu
#      shortcut, the .cld association and the uninstall key in place, for the user alone;
#   2. the installed Veltox.exe plays every scenario of tests/scenarios with the expected output,
#      and its file class registration agrees with the installer's;
#   3. a real start of the installed program keeps its files in %APPDATA%, not beside itself;
#   4. a silent uninstall leaves no program file, shortcut, association or uninstall key, and
#      keeps the user's data folder and settings.
# The registry keys are printed before the install, after it and after the uninstall.
#
#   tests/windows/installer-under-wine.sh SETUP_EXE STAGE_DIR BUILD_DIR
set -euo pipefail
if [ -z "${VELTOX_WINE_FIXED_LAYOUT:-}" ]; then  # scripts/wine-run.sh says why
  export VELTOX_WINE_FIXED_LAYOUT=1
  exec setarch "$(uname -m)" --addr-no-randomize bash "$0" "$@"
fi

repo=$(cd "$(dirname "$0")/../.." && pwd)
setup=$(realpath "$1")
stage=$(realpath "$2")
build=$(realpath -m "$3")
work="$build/wine-installer"
prefix="$build/wineprefix-installer"
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
run=(bash "$repo/scripts/wine-run.sh" "$prefix")

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  "${run[@]}" --stop
}
trap cleanup EXIT

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltox'
keys=("$uninstall_key" 'HKCU\Software\Classes\.cld' 'HKCU\Software\Classes\Veltox_file'
  'HKCU\Software\Norvask\Calc1.4')
query() { "${run[@]}" reg query "$@" 2>/dev/null | tr -d '\r'; }
# reg query prints text beyond ASCII as "?"; an exported key is UTF-16 and keeps it.
export_key() {
  local file="$work/key.reg"
  rm -f "$file"
  "${run[@]}" reg export "$1" "$(winepath -w "$file")" /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
}
print_keys() {
  echo "== registry $1"
  for key in "${keys[@]}"; do
    if out=$(export_key "$key") && [ -n "$out" ]; then
      # The settings are many values; their subkeys say enough.
      if [ "$key" = "${keys[3]}" ]; then out=$(grep '^\[' <<<"$out"); fi
      grep -v '^Windows Registry Editor\|^$' <<<"$out" | sed 's/^/  /'
    else
      echo "  $key: none"
    fi
  done
}
# value KEY NAME: the value NAME (@: the default value) of KEY itself as the export writes it:
# a string unquoted and unescaped, a number as dword:HEX.
value() {
  local name="\"$2\"="
  [ "$2" = @ ] && name="@="
  export_key "$1" |
    section="[${1/HKCU/HKEY_CURRENT_USER}]" name=$name awk '
      index($0, "[") == 1 { inside = ($0 == ENVIRON["section"]); next }
      inside && index($0, ENVIRON["name"]) == 1 { print substr($0, length(ENVIRON["name"]) + 1) }' |
    sed 's/^"\(.*\)"$/\1/; s/\\\\/\x01/g; s/\\"/"/g; s/\x01/\\/g'
}
default_value() { value "$1" @; }

# --- 0. The installer's own resources, read back as resource script (run-under-wine.sh says how).
echo "== the installer's icon and version information"
resources=$(x86_64-w64-mingw32-windres -J coff -O rc -i "$setup" 2>&1 | tr -d '\0' |
  perl -CS -pe 's/\\x([0-9a-fA-F]{4})/chr(hex($1))/ge; s/\\([0-7]{3})/chr(oct($1))/ge') ||
  fail "windres cannot read the installer's resources"
grep -a 'VALUE "' <<<"$resources" | sed 's/^ */  /'
for pair in 'ProductName|Вельтокс' 'CompanyName|Norvask' 'ProductVersion|1.4' 'FileVersion|1.4' \
  'FileDescription|Установка программы Вельтокс 1.4' 'Translation|0x419, 1200'; do
  grep -aEq "VALUE \"${pair%%|*}\", L?\"?${pair#*|}" <<<"$resources" ||
    fail "the installer's version information has no ${pair%%|*} ${pair#*|}"
done
# Veltox.ico holds five pictures; the installer's icon group is that icon.
grep -a -A2 'RT_GROUP_ICON' <<<"$resources" | grep -q 'Has 5 elements' ||
  fail "the installer has no icon of five sizes"

"${run[@]}" --start
wine_path() { "${run[@]}" cmd /c echo "$1" | tr -d '\r'; }
appdata_win=$(wine_path '%APPDATA%')
localappdata_win=$(wine_path '%LOCALAPPDATA%')
instdir_win="$localappdata_win\\Programs\\Veltox"
instdir=$(winepath -u "$instdir_win" 2>/dev/null)
datadir=$(winepath -u "$appdata_win\\Norvask\\Вельтокс" 2>/dev/null)
shortcut=$(winepath -u "$appdata_win\\Microsoft\\Windows\\Start Menu\\Programs\\Вельтокс.lnk" 2>/dev/null)
instdir=${instdir%/} datadir=${datadir%/}

# What an earlier run left goes first, so each run starts from a user who never installed.
for key in "${keys[@]}" 'HKCU\Software\Norvask'; do "${run[@]}" reg delete "$key" /f >/dev/null 2>&1 || true; done
rm -rf "$instdir" "$datadir" "$shortcut" "$work"
mkdir -p "$work"

print_keys "before the install"

# --- 1. The silent install.
echo "== silent install into $instdir_win"
"${run[@]}" "$(winepath -w "$setup")" /S || fail "the installer exited with $?"
expected=$( (cd "$stage" && find . -type f ! -path ./README.txt; echo ./Uninstall.exe) | LC_ALL=C sort)
installed=$( (cd "$instdir" 2>/dev/null && find . -type f) | LC_ALL=C sort)
echo "$installed" | sed 's/^\./  /'
[ "$installed" = "$expected" ] || fail "the installed files are not the package's: $(diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')"
cmp -s "$instdir/Veltox.exe" "$stage/Veltox.exe" || fail "the installed Veltox.exe is not the packed one"
[ -f "$shortcut" ] && echo "  Start menu: $shortcut" || fail "no Start-menu shortcut $shortcut"
# The shortcut names the installed program (a .lnk keeps its target's path in UTF-16 too).
link=$( { strings -a "$shortcut"; strings -a -el "$shortcut"; } 2>/dev/null || true)
grep -qiF "$instdir_win\\Veltox.exe" <<<"$link" ||
  fail "the Start-menu shortcut does not name $instdir_win\\Veltox.exe"

print_keys "after the install"
program_win="$instdir_win\\Veltox.exe"
check_class() {
  [ "$(default_value 'HKCU\Software\Classes\.cld')" = Veltox_file ] || fail "$1: .cld is not Veltox_file"
  [ "$(default_value 'HKCU\Software\Classes\Veltox_file\DefaultIcon')" = "$instdir_win\\Other\\VX_ld.ico" ] ||
    fail "$1: the sheet files' icon is not Other\\VX_ld.ico of the installed program"
  [ "$(default_value 'HKCU\Software\Classes\Veltox_file\shell\open\command')" = "\"$program_win\" \"%1\"" ] ||
    fail "$1: the open command is not \"$program_win\" \"%1\""
}
check_class "after the install"
expect() {
  local got
  got=$(value "$uninstall_key" "$1")
  [ "$got" = "$2" ] || fail "uninstall key: $1 is '$got', not '$2'"
}
expect DisplayName "Вельтокс 1.4"
expect DisplayVersion 1.4
expect Publisher Norvask
expect DisplayIcon "\"$program_win\",0"
expect UninstallString "\"$instdir_win\\Uninstall.exe\""
expect QuietUninstallString "\"$instdir_win\\Uninstall.exe\" /S"
expect NoModify dword:00000001
expect NoRepair dword:00000001
size=$(value "$uninstall_key" EstimatedSize | sed 's/^dword:/0x/')
kib=$(($(du -sk --apparent-size "$instdir" | cut -f1)))
[ -n "$size" ] && [ $((size)) -ge $((kib * 9 / 10)) ] && [ $((size)) -le $((kib * 11 / 10)) ] ||
  fail "EstimatedSize '$size' is not the installed ${kib} KiB"

# --- 2. The scenarios through the installed program; each start registers the file class
# again, with the same values.
echo "== scenarios through the installed Veltox.exe"
QT_QPA_PLATFORM=offscreen cmake -DVELTOX="bash;$repo/scripts/wine-run.sh;$prefix;$instdir/Veltox.exe" \
  -DSCENARIOS="$repo/tests/scenarios" -DWORK="$work/scenarios" \
  -P "$repo/tests/scenarios/RunScenarios.cmake" || fail "scenarios"
check_class "after the program's own registration"

# --- 3. A real start: the program's files go to the user's data folder.
echo "== a start of the installed program"
(cd "$instdir" && QT_QPA_PLATFORM=offscreen exec "${run[@]}" "$program_win" >"$work/start.out" 2>&1) &
app_pid=$!
for _ in $(seq 600); do  # the settings and the colour scheme are written by the deferred start
  [ -f "$datadir/Default.vxcl" ] && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
"${run[@]}" taskkill /f /im Veltox.exe >/dev/null 2>&1 || true
wait "$app_pid" 2>/dev/null || true
app_pid=""
[ -f "$datadir/Default.vxcl" ] && echo "  data folder: $datadir: $(ls "$datadir" | tr '\n' ' ')" ||
  { fail "the installed program wrote no Default.vxcl into $datadir"; cat "$work/start.out"; }
for name in Default.vxcl AutoSave.cld ASMemory.vxm veltox.lock; do
  if [ -e "$instdir/$name" ]; then fail "the installed program keeps $name beside itself"; fi
done
query 'HKCU\Software\Norvask\Calc1.4' >/dev/null || fail "the start left no settings in HKCU\\Software\\Norvask\\Calc1.4"

# --- 4. The silent uninstall. It runs from a copy of itself in the temporary folder and
# returns at once: with the session ended, the Wine server ends when that copy does.
"${run[@]}" --stop
echo "== silent uninstall"
"${run[@]}" "$instdir_win\\Uninstall.exe" /S || fail "the uninstaller exited with $?"
wineserver --wait
left=$( (cd "$instdir" 2>/dev/null && find . -type f) || true)
[ -z "$left" ] || fail "the uninstall left program files: $left"
if [ -d "$instdir" ]; then fail "the uninstall left the program folder $instdir"; fi
if [ -e "$shortcut" ]; then fail "the uninstall left the Start-menu shortcut"; fi
for key in "$uninstall_key" 'HKCU\Software\Classes\.cld' 'HKCU\Software\Classes\Veltox_file'; do
  if query "$key" >/dev/null; then fail "the uninstall left $key"; fi
done
[ -f "$datadir/Default.vxcl" ] && echo "  kept: $datadir" || fail "the uninstall removed the user's data folder"
query 'HKCU\Software\Norvask\Calc1.4' >/dev/null && echo '  kept: HKCU\Software\Norvask\Calc1.4' ||
  fail "the uninstall removed the settings"
print_keys "after the uninstall"

if [ "$failures" -gt 0 ]; then
  echo "test-windows-installer: $failures failed"
  exit 1
fi
echo "test-windows-installer: all passed"
