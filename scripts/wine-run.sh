#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]: runs a Windows program under Wine in the Wine prefix
# PREFIX, made on first use. Headless: no display, no Mono or Gecko installers, no debug chatter.
# wine-run.sh PREFIX --start makes the prefix when needed and starts its Wine server for good,
# with the session booted, so the programs run after it only connect to it.
# wine-run.sh PREFIX --stop ends that prefix's Wine server and whatever still runs in it.
#
# Why --start: Debian's wineserver wrapper passes -p0, so a server without one left to serve
# ends its session at once; a program that connects just then is dropped before it runs
# (wine exits 1 with nothing printed), or waits for a boot that never comes. A test run that
# starts programs by the dozen meets that moment at its start and whenever all of them end
# together.
set -euo pipefail
# Debian's wine64 has no preloader to keep its address range free, and the kernel puts the brk
# heap anywhere in the gigabyte above the loader (0x7d000000): about one start in a few
# thousand lands it on the range Wine maps at 0x7ffe0000, and wine exits 1 at once ("failed to
# map the shared user data", unseen under WINEDEBUG=-all). Without address randomization the
# heap sits right after the loader, every time; the programs started from here inherit that.
if [ -z "${VELTOX_WINE_FIXED_LAYOUT:-}" ]; then
  export VELTOX_WINE_FIXED_LAYOUT=1
  exec setarch "$(uname -m)" --addr-no-randomize bash "$0" "$@"
fi
prefix=$1
shift
# No menu entries on the host for the shortcuts a program makes in the prefix.
export WINEPREFIX=$prefix WINEDEBUG=${VELTOX_WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY

# Written once the prefix is whole: wineboot fills it for a while after system.reg appears.
ready="$prefix/.veltox-ready"

make_prefix() {
  [ -f "$ready" ] && return
  mkdir -p "$(dirname "$prefix")"
  # Tests run in parallel; only one of them makes the prefix.
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$ready" ]; then
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait
    [ -f "$prefix/system.reg" ] || { echo "wine-run.sh: wineboot made no prefix in $prefix" >&2; exit 1; }
    touch "$ready"
  fi
  exec 9>&-
}

case "${1:-}" in
  --stop)
    [ -d "$prefix" ] && wineserver --kill 2>/dev/null || true
    exit 0
    ;;
  --start)
    make_prefix
    # A server still running (a session ending, or one an interrupted run left) goes first.
    wineserver --kill 2>/dev/null || true
    wineserver --wait
    # -p after the wrapper's -p0: the server stays until --stop, and so do the session's
    # own processes (services, desktop), which it ends only when it is about to go.
    # The server and the session's processes outlive this script: none of them may hold its
    # output open, or ctest waits for them as for the test itself.
    log="$prefix/session.log"
    : >"$log"
    for _ in $(seq 50); do
      status=0
      wineserver -p </dev/null >>"$log" 2>&1 || status=$?
      [ $status -eq 0 ] && break
      [ $status -eq 2 ] || { cat "$log" >&2; echo "wine-run.sh: wineserver failed ($status)" >&2; exit 1; }
      sleep 0.2  # 2: another server still holds the lock
    done
    [ $status -eq 0 ] || { echo "wine-run.sh: no Wine server for $prefix" >&2; exit 1; }
    # The first program of a session boots it; do that here, once.
    if ! wine cmd.exe /c exit 0 </dev/null >>"$log" 2>&1; then
      cat "$log" >&2
      echo "wine-run.sh: the Wine session did not boot" >&2
      exit 1
    fi
    echo "Wine server for $prefix running, session booted"
    exit 0
    ;;
esac
make_prefix
exec wine "$@"
