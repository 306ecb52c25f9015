#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]: runs a Windows program under Wine in the Wine prefix
# PREFIX, made on first use. Headless: no display, no Mono or Gecko installers, no debug chatter.
# wine-run.sh PREFIX --stop ends that prefix's Wine server and whatever still runs in it.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
if [ "${1:-}" = --stop ]; then
  [ -d "$prefix" ] && wineserver --kill 2>/dev/null || true
  exit 0
fi
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  # Tests run in parallel; only one of them makes the prefix.
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait
  fi
  exec 9>&-
fi
exec wine "$@"
