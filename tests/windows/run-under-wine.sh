#!/usr/bin/env bash
# make test-windows-gui: the packed Windows program, unpacked into a fresh folder, under Wine.
#   0. the zip holds the help page and the sheet files' icon, and Veltox.exe carries the icon
#      and the version information Explorer shows;
#   1. every scenario script of tests/scenarios through Veltox.exe --script (offscreen), against
#      the same expected output as on Linux; "Открыть помощь" of the main window (F1) and of the
#      error window open the help page beside the program;
#   2. the main window on the windows platform under Xvfb, with a screenshot of it, and two later
#      starts that hand over to it;
#   3. that run, given a sheet file, leaves its settings in HKCU\Software\Norvask\Calc1.4 and the
#      sheet file class under HKCU\Software\Classes.
#
#   tests/windows/run-under-wine.sh ZIP BUILD_DIR [SCREENSHOT_DIR]
set -euo pipefail
# Every Wine program of this run with one address layout: scripts/wine-run.sh says why.
if [ -z "${VELTOX_WINE_FIXED_LAYOUT:-}" ]; then
  export VELTOX_WINE_FIXED_LAYOUT=1
  exec setarch "$(uname -m)" --addr-no-randomize bash "$0" "$@"
fi

repo=$(cd "$(dirname "$0")/../.." && pwd)
zip=$(realpath "$1")
build=$(realpath -m "$2")
shots=$(realpath -m "${3:-$build/screens}")

work="$build/wine-gui"
export WINEPREFIX="$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installers
if [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64
  export WINELOADER=$wine
else
  wine=wine
fi
unset DISPLAY WAYLAND_DISPLAY

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Waits up to TENTHS tenths of a second for process PID to end; fails when it is still running.
ended_within() {
  local pid=$1 tenths=$2
  for _ in $(seq "$tenths"); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$pid" 2>/dev/null
}

wineserver --wait  # a Wine session still running keeps its own display
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver --wait
fi

rm -rf "$work"
mkdir -p "$work/unpacked" "$shots"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
app=$(find "$work/unpacked" -maxdepth 2 -name Veltox.exe -print -quit)
[ -n "$app" ] || { echo "no Veltox.exe in $zip" >&2; exit 1; }
appdir=$(dirname "$app")

# Every Wine program of this run is on Xvfb: Wine's desktop process keeps the display of the
# program that started it, for all that follow.
display=""
for n in $(seq 90 130); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  display=":$n"
  break
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
gui=""
cleanup() {
  [ -n "$gui" ] && kill "$gui" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do
  xwininfo -root -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done
export DISPLAY=$display

# --- 0. Beside the program: the help page F1 opens and the icon the sheet file class names.
echo "== the zip's help page and sheet file icon, Veltox.exe's resources"
unzip -l "$zip" | sed 's/^/  /'
cmp -s "$appdir/help/index.html" "$repo/help/index.html" ||
  fail "the zip's help/index.html is missing or not the one of help/"
cmp -s "$appdir/Other/VX_ld.ico" "$repo/packaging/windows/VX_ld.ico" ||
  fail "the zip's Other/VX_ld.ico is missing or not the one of packaging/windows/"
# A later start reaches the first one through a pipe of the program's own, not Qt's network.
[ -z "$(find "$appdir" -iname 'Qt6Network*.dll' -print -quit)" ] || fail "the zip holds Qt6Network.dll"
# windres reads a program's resources back as resource script, text beyond ASCII written as
# escapes of its UTF-16 units (\xNNNN, and \NNN in octal below 256); perl turns those into the
# characters again.
if resources=$(x86_64-w64-mingw32-windres -J coff -O rc -i "$app" 2>&1); then
  info=$(echo "$resources" | sed -n '/VERSIONINFO/,$p' |
    perl -CS -pe 's/\\x([0-9a-fA-F]{4})/chr(hex($1))/ge; s/\\([0-7]{3})/chr(oct($1))/ge')
  echo "$info" | sed 's/^/  /'
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  expect_value() {
    echo "$info" | grep -Eq "VALUE \"$1\", L?\"$2\"" ||
      fail "Veltox.exe's version information has no $1 \"$2\""
  }
  expect_value ProductName "Вельтокс"
  expect_value FileDescription "Вельтокс"
  expect_value CompanyName "Norvask"
  expect_value ProductVersion "$version"
  expect_value FileVersion "$version"
  echo "$info" | grep -Eq "^ ?FILEVERSION ${version/./, }, 0, 0" ||
    fail "Veltox.exe's file version is not $version"
  # The program's icon, by the name Qt gives the windows too, at all its sizes.
  echo "$resources" | grep -A2 '"IDI_ICON1" 14' | grep -q 'Has 5 elements' ||
    fail "Veltox.exe has no icon IDI_ICON1 of five sizes"
else
  echo "$resources"
  fail "windres cannot read the resources of Veltox.exe"
fi

# --- 1. The scenarios, exactly as ctest runs them on Linux.
echo "== scenarios under Wine (offscreen)"
if ! QT_QPA_PLATFORM=offscreen cmake -DVELTOX="$wine;$app" -DSCENARIOS="$repo/tests/scenarios" \
  -DWORK="$work/scenarios" -P "$repo/tests/scenarios/RunScenarios.cmake"; then
  fail "scenarios"
fi

# "Открыть помощь" in the main window's menu (F1) and in the error window open the help page of
# the zip.
echo "== help under Wine (offscreen)"
mkdir -p "$work/help-data"
helpout=$(cd "$appdir" && printf '%s\n' "click openpms" "click b5" "click sbdel" "click bNull1" \
  "click sbravn" "click ErrForm.Button2" |
  QT_QPA_PLATFORM=offscreen $wine "$app" --data-dir "$work/help-data" --script - 2>&1 |
  tr -d '\r')
echo "$helpout" | grep '^shell open' | sed 's/^/  /'
opened=$(echo "$helpout" | sed -n 's/^shell open //p')
[ "$(echo "$opened" | grep -c .)" -eq 2 ] || fail "the two Открыть помощь did not open two pages"
while read -r target; do
  [ -n "$target" ] || continue
  [ "$(realpath -m "$(winepath -u "$target" 2>/dev/null)")" = "$(realpath "$appdir/help/index.html")" ] ||
    fail "help opened $target, not the zip's help/index.html"
done <<<"$opened"

# --- 2. The main window on Xvfb. The settings of this run go to the registry; clear what an
# earlier run left, so the query below shows this run's.
echo "== main window under Wine and Xvfb"
$wine reg delete 'HKCU\Software\Norvask' /f >/dev/null 2>&1 || true
$wine reg delete 'HKCU\Software\Classes\Veltox_file' /f >/dev/null 2>&1 || true


# A sheet the scenario run saved: opening it from the command line adds it to the recent files.
sheet="$work/scenarios/files_menu/work.cld"
[ -f "$sheet" ] || fail "the files_menu scenario left no work.cld to open"
sheetWin=$(winepath -w "$sheet" 2>/dev/null)
(cd "$appdir" && exec $wine "$app" "$sheetWin" >"$work/gui.out" 2>&1) &
gui=$!

shown=""
for _ in $(seq 1200); do  # the first start in a new Wine prefix builds its font cache
  if xwininfo -root -tree -display "$display" 2>/dev/null | grep -qi '"veltox.exe"'; then
    shown=1
    break
  fi
  kill -0 "$gui" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$shown" ]; then
  fail "the main window did not appear"
  cat "$work/gui.out"
else
  sleep 3  # the deferred start-up and the first paints
  xwininfo -root -tree -display "$display" | grep -i '"veltox.exe"' | sed 's/^ */  window /'
  shot="$shots/veltox-wine-main.png"
  xwd -root -silent -display "$display" | xwdtopnm 2>/dev/null | pnmtopng >"$shot" 2>/dev/null
  echo "screenshot: $shot"

  # Later starts on the same folder, one after the other, hand over to the running one through
  # its pipe and end at once; one that could not reach it would stay with its message box.
  for later in first second; do
    echo "== the $later later start while the main window is up"
    (cd "$appdir" && exec $wine "$app" >"$work/later-$later.out" 2>&1) &
    pid=$!
    if ! ended_within "$pid" 600; then
      fail "the $later later start did not hand over to the running program"
      kill "$pid"
      wait "$pid" 2>/dev/null || true
    elif wait "$pid"; then
      echo "  handed over"
    else
      fail "the $later later start ended with status $?"
      cat "$work/later-$later.out"
    fi
  done
  kill -0 "$gui" 2>/dev/null || fail "the running program ended when the second start came"
fi

# A polite close (WM_CLOSE, as the window's close button), so the program ends as a user's
# would; then the registry holds what it wrote.
$wine taskkill /im Veltox.exe >/dev/null 2>&1 || true
if ! ended_within "$gui" 300; then
  fail "the program did not close on WM_CLOSE"
  kill "$gui"
fi
wait "$gui" 2>/dev/null || true
gui=""
wineserver --wait

echo "== registry after the run"
settings=$($wine reg query 'HKCU\Software\Norvask\Calc1.4' /s 2>&1 | tr -d '\r' || true)
echo "$settings" | sed 's/^/  /'
echo "$settings" | grep -q 'Calc1.4\\Files' || fail "no Files key under HKCU\\Software\\Norvask\\Calc1.4"
echo "$settings" | grep -qi 'pf0.*work\.cld' || fail "the opened sheet is not the first recent file"
classes=$($wine reg query 'HKCU\Software\Classes\Veltox_file' /s 2>&1 | tr -d '\r' || true)
echo "$classes" | sed 's/^/  /'
echo "$classes" | grep -qi 'Veltox\.exe" "%1"' || fail "the sheet file class has no open command"

if [ "$failures" -gt 0 ]; then
  echo "test-windows-gui: $failures failed"
  exit 1
fi
echo "test-windows-gui: all passed"
