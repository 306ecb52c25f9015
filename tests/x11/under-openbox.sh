#!/usr/bin/env bash
# Runs Qt tests on Xvfb with a window manager (openbox), where stacking, transient windows and
# the focus are the window manager's, as on a desktop. Exits 77 (skipped) when either is missing.
# Usage: under-openbox.sh UI_TESTS GTEST_FILTER
set -euo pipefail
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing (Debian packages 'xvfb', 'openbox' and 'x11-utils')" >&2
    exit 77
  fi
done
exec bash "$(dirname "$0")/with-xvfb.sh" bash -c '
  set -u
  log=$(mktemp)
  openbox --sm-disable >"$log" 2>&1 &
  wm=$!
  # The tests start once the window manager has taken the screen.
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if ! kill -0 "$wm" 2>/dev/null; then
      echo "openbox did not start on $DISPLAY:" >&2
      cat "$log" >&2
      rm -f "$log"
      exit 1
    fi
    sleep 0.1
  done
  QT_QPA_PLATFORM=xcb "$1" --gtest_filter="$2"
  status=$?
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  rm -f "$log"
  exit $status' under-openbox "$1" "$2"
