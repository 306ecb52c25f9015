#!/usr/bin/env bash
# Start-up of the packed Veltox.exe under Wine against the bare Qt window built the same way
# (same compiler, same Qt DLLs, beside it in the same folder), on the offscreen platform as the
# Linux runner does, and on the windows platform under Xvfb.
#
#   bash bench/startup/wine-startup.sh [BUILD_DIR] [RUNS]      (after make windows)
#
# Wine's clock is not the Linux runner's, so each start is timed from outside: from the spawn to
# the end of the process, which the start-up probe (VELTOX_STARTUP_PROBE) ends right after the
# first frame. Wine's own start-up is in both figures alike; the wine server is kept running
# between the runs so that it is paid only once. Runs alternate; medians are reported.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$repo/build-windows-app}")
runs=${2:-15}
warmup=2

zip=$(ls -t "$repo"/dist/Veltox-*-win64.zip 2>/dev/null | head -n1)
[ -n "$zip" ] || { echo "no dist/Veltox-*-win64.zip: run make windows first" >&2; exit 2; }
cmake --build "$build" --target veltox_bare_window >/dev/null

export WINEPREFIX="$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64
  export WINELOADER=$wine
else
  wine=wine
fi
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver --wait
fi

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
(cd "$work" && cmake -E tar xf "$zip")
app=$(find "$work" -maxdepth 2 -name Veltox.exe -print -quit)
dir=$(dirname "$app")
cp "$build/veltox_bare_window.exe" "$dir/"
bare="$dir/veltox_bare_window.exe"

display=""
for n in $(seq 131 170); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  display=":$n"
  break
done
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

# One wine server for all runs (it ends 30 s after the last), on Xvfb from the start: Wine's
# desktop process keeps the display of the run that started it.
wineserver --wait
wineserver -p30

# One start; prints its milliseconds from spawn to exit.
start_once() {
  local program=$1 platform=$2 data
  data=$(mktemp -d "$work/data-XXXXXX")
  local t0 t1
  t0=$(date +%s%N)
  if ! (cd "$dir" && DISPLAY=$display QT_QPA_PLATFORM=$platform VELTOX_STARTUP_PROBE=1 \
    timeout 60 "$wine" "$program" --data-dir "$data" 2>/dev/null | grep -q startup_ns=); then
    echo "$(basename "$program") ($platform): no probe answer" >&2
    exit 1
  fi
  t1=$(date +%s%N)
  rm -rf "$data"
  echo $(((t1 - t0) / 1000))
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for platform in offscreen windows; do
  : >"$work/app.us"
  : >"$work/bare.us"
  for round in $(seq $((warmup + runs))); do
    a=$(start_once "$app" "$platform")
    b=$(start_once "$bare" "$platform")
    if [ "$round" -gt "$warmup" ]; then
      echo "$a" >>"$work/app.us"
      echo "$b" >>"$work/bare.us"
    fi
  done
  ma=$(median <"$work/app.us")
  mb=$(median <"$work/bare.us")
  awk -v a="$ma" -v b="$mb" -v p="$platform" -v n="$runs" 'BEGIN {
    printf "wine %-9s Veltox.exe %.1f ms  bare %.1f ms  ratio %.2f  (spawn to exit at the first frame, median of %d)\n",
      p, a / 1000, b / 1000, a / b, n }'
done
